/*
 * Plays a user who holds a hidden screen area until the login panel opens, types a password and
 * switches developer mode on or off. Pointer events go through the input system to a binding that
 * calls SetIsDown on the component, while button clicks are sent by method name. The fixture
 * records each announced switch, and the tests compare that record with what is visible. A login
 * needs the panel opened by a long enough hold first.
 */
#include "UtilityFixture.h"

#include "utilities/DeveloperOptions.h"
#include "utilities/internal/ConstantTimeEquals.h"

#include <cstdlib>

using namespace engine;
using TALVOR::DeveloperOptions;
using utilities_test::json;
using utilities_test::UtilityTest;

namespace {

// Contains the word that the fixture's destructor searches the log for; a password used in these
// tests needs it too, or a leak would go unnoticed.
constexpr const char* DEFAULT_PASSWORD = "demo.harbor@907";
// Inside the hidden hold area (reference units).
constexpr float HOLD_X = 100, HOLD_Y = 1850;

class DeveloperOptionsTest : public UtilityTest {
protected:
    DeveloperOptionsTest() {
        // A value inherited from the environment would replace the default password and make the
        // login tests fail.
        unsetenv(DeveloperOptions::PASSWORD_SETTING);
        // The event is static and outlives the fixture, and the handler captures this, so the
        // destructor has to unsubscribe it.
        subscription = DeveloperOptions::OnSwitchedDevMode.Subscribe([this](bool on) { switches.push_back(on); });
        json objects = json::parse(R"([
          {"id": 1, "name": "Developer", "components": [{"type": "TALVOR.DeveloperOptions",
              "fields": {"_loginPanel": 2, "_devModeOffButton": 4, "_passwordInputField": 3}}]},
          {"id": 2, "name": "LoginPanel", "parent": 10, "active": false, "components": [{"type": "RectTransform"}]},
          {"id": 3, "name": "Password", "parent": 2, "components": [{"type": "RectTransform"}, {"type": "Text"},
              {"type": "InputField", "fields": {"textComponent": 3}}]},
          {"id": 4, "name": "DevModeOff", "parent": 10, "active": false, "components": [{"type": "RectTransform"}]},
          {"id": 5, "name": "HoldArea", "components": [{"type": "PointerBinding", "fields": {
              "target": 1, "rect": [0, 1800, 200, 120],
              "onDown": "SetIsDown", "onDownArgument": true, "onUp": "SetIsDown", "onUpArgument": false}}]}
        ])");
        objects.push_back(CanvasObject(10));
        Load(objects);
    }
    ~DeveloperOptionsTest() override {
        DeveloperOptions::OnSwitchedDevMode.Unsubscribe(subscription);
        unsetenv(DeveloperOptions::PASSWORD_SETTING);
        // Runs after each test of this fixture, so the log check covers them all, provided no test
        // clears the log.
        for (const LogLine& line : ctx.log().lines)
            EXPECT_EQ(line.text.find("harbor"), std::string::npos) << "a password reached the log: " << line.text;
    }

    InputSystem& input() { return *ctx.engine().GetSubsystem<InputSystem>(); }
    // The event is only queued by the push; the step lets the engine deliver it before the caller
    // goes on.
    void Press() {
        input().PushPointerDown(HOLD_X, HOLD_Y);
        ctx.StepFrames(1);
    }
    void Release() {
        input().PushPointerUp(HOLD_X, HOLD_Y);
        ctx.StepFrames(1);
    }
    /// Presses the hold area, keeps it pressed for `seconds` and lets go.
    void Hold(double seconds) {
        // The steps around the simulated time can add a frame or so to the hold, which is why the
        // tests stay 0.1 s away from the limit.
        Press();
        ctx.Simulate(seconds);
        Release();
    }
    void LogIn(const std::string& typed) {
        // A failed assertion below leaves only this helper, not the test that called it.
        password()->SetText(typed);
        // As the login button's click calls it.
        ASSERT_TRUE(SendMessage(*GameObject::Find("Developer"), "OnLoginButtonClick"));
    }

    DeveloperOptions* developer() const { return GameObject::Find("Developer")->GetComponent<DeveloperOptions>(); }
    /// The field sits on the login panel, which is hidden most of the time.
    InputField* password() const { return ObjectsNamed("Password").at(0)->GetComponent<InputField>(); }
    // Find passes over inactive objects, so a null result means hidden. For the same reason
    // password() searches with ObjectsNamed instead.
    bool PanelOpen() const { return GameObject::Find("LoginPanel") != nullptr; }
    bool OffButtonShown() const { return GameObject::Find("DevModeOff") != nullptr; }

    std::vector<bool> switches;
    TALVOR::StaticEvent<bool>::SubscriptionId subscription = 0;
};

}  // namespace

TEST_F(DeveloperOptionsTest, HeldTimeAddsUpOverSeparatePresses) {
    // 3.0 + 1.9 = 4.9 s stays just under the limit, and another 0.2 s brings the sum to 5.1 s.
    Hold(3.0);
    EXPECT_FALSE(PanelOpen());
    Hold(1.9);
    EXPECT_FALSE(PanelOpen()) << "4.9 s held in all";
    Hold(0.2);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(switches.empty()) << "opening the panel announces nothing";
}

TEST_F(DeveloperOptionsTest, HoldCountsScaledTime) {
    Time::SetTimeScale(0);
    Hold(10);
    EXPECT_FALSE(PanelOpen()) << "time stands still";
    // Simulate takes unscaled seconds: 9.8 s at half speed count as 4.9 s, and 0.4 s more add 0.2
    // s.
    Time::SetTimeScale(0.5f);
    Hold(9.8);
    EXPECT_FALSE(PanelOpen()) << "slow motion: 4.9 s of game time";
    Hold(0.4);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(DeveloperOptionsTest, HoldingOnAfterThePanelOpensCountsForNothing) {
    Press();
    ctx.Simulate(5.2);
    ASSERT_TRUE(PanelOpen());
    EXPECT_FALSE(developer()->IsDown()) << "cleared as the panel opens, though the area is still pressed";
    ASSERT_TRUE(SendMessage(*GameObject::Find("Developer"), "OnCancelButtonClick"));
    EXPECT_FALSE(PanelOpen());
    // The area is still pressed, but without a new press event nothing sets the down flag again.
    ctx.Simulate(10);
    EXPECT_FALSE(PanelOpen()) << "the same press does not count again";
    Release();
    // Anything kept from the first hold would push these 4.9 s over the limit and open the panel.
    Hold(4.9);
    EXPECT_FALSE(PanelOpen()) << "the held time started again from nothing";
    Hold(0.2);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(DeveloperOptionsTest, RightPasswordSwitchesDeveloperModeOnAndTheOffButtonOff) {
    Hold(5.2);
    LogIn(DEFAULT_PASSWORD);
    EXPECT_EQ(switches, std::vector<bool>{true});
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(OffButtonShown());
    EXPECT_EQ(password()->text(), "");
    Hold(6);
    EXPECT_FALSE(PanelOpen()) << "no hold counts while developer mode is on";

    ASSERT_TRUE(SendMessage(*GameObject::Find("Developer"), "SwitchOffDeveloperMode"));
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(OffButtonShown());
    Hold(5.2);
    EXPECT_TRUE(PanelOpen()) << "back to idle: a new hold opens the panel";
    EXPECT_EQ(switches.size(), 2u);
}

TEST_F(DeveloperOptionsTest, WrongPasswordsOnlyEmptyTheField) {
    Hold(5.2);
    // Covers an empty entry, one character too few, one too many, a difference in case and a wrong
    // first character. The panel stays open after each failure, so one hold serves them all.
    for (const char* typed : {"", "demo.harbor@90", "demo.harbor@9070", "DEMO.harbor@907", "xemo.harbor@907"}) {
        SCOPED_TRACE(typed);
        LogIn(typed);
        EXPECT_TRUE(PanelOpen());
        EXPECT_FALSE(OffButtonShown());
        EXPECT_EQ(password()->text(), "");
    }
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(ctx.log().lines.size(), 0u) << "no message";
}

TEST_F(DeveloperOptionsTest, PasswordSettingReplacesTheDefault) {
    // Set after the scene has loaded and still honoured, so the setting must not be read once at
    // load and kept. The destructor removes it again for the next test.
    setenv(DeveloperOptions::PASSWORD_SETTING, "second-harbor!", 1);
    Hold(5.2);
    LogIn(DEFAULT_PASSWORD);
    EXPECT_TRUE(switches.empty());
    LogIn("second-harbor!");
    EXPECT_EQ(switches, std::vector<bool>{true});
}

TEST(ConstantTimeEquals, MatchesOnlyTheWholeSecret) {
    using TALVOR::internal::ConstantTimeEquals;
    struct Case {
        const char* typed;
        const char* secret;
        bool equal;
    };
    // The doubled "abcabc" would pass a comparison that wraps around the shorter text without
    // checking lengths, and "ab" one that stops at the end of the typed text.
    const Case cases[] = {{"abc", "abc", true},  {"abd", "abc", false}, {"ab", "abc", false}, {"abcabc", "abc", false},
                          {"", "abc", false},    {"abc", "", false},    {"", "", true},       {"Abc", "abc", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ConstantTimeEquals(c.typed, c.secret), c.equal) << c.typed << " / " << c.secret;
}
