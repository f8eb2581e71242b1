/*
 * Checks that the overlays follow developer mode, that the timer counts just the time it is shown,
 * and that reloading a scene does not pile up event handlers. Each test starts from the same small
 * scene with the mode off, and switches it by sending the messages for login and switch-off to the
 * developer object. The handler list is static and outlives a scene, so its size is compared with
 * a count taken before the first load.
 */
#include "game/services/ServiceTypes.h"
#include "support/TestContext.h"
#include "utilities/DeveloperOptions.h"
#include "utilities/UtilityTypes.h"

#include "engine/core/Messages.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using TALVOR::DeveloperOptions;

namespace {

// Numbers in the fields are object ids: the overlay list 3, 4, 5 names the three objects above it.
// Two of those are bare objects, which is enough where just their visibility is checked.
constexpr const char* SCENE = R"({"objects": [
  {"id": 1, "name": "Developer", "components": [{"type": "TALVOR.DeveloperOptions",
      "fields": {"_passwordInputField": 2}}]},
  {"id": 2, "name": "Password", "components": [{"type": "RectTransform"}, {"type": "Text"},
      {"type": "InputField", "fields": {"textComponent": 2}}]},
  {"id": 3, "name": "TimerOverlay", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "00 : 00"}},
      {"type": "TALVOR.Timer"}]},
  {"id": 4, "name": "FpsOverlay"},
  {"id": 5, "name": "PerformanceOverlay"},
  {"id": 6, "name": "Overlays", "components": [{"type": "DeveloperOverlays", "fields": {"overlays": [3, 4, 5]}}]}
]})";

class DeveloperOverlaysTest : public ::testing::Test {
protected:
    DeveloperOverlaysTest() {
        // A password setting left in the environment could otherwise make the login below fail.
        unsetenv(DeveloperOptions::PASSWORD_SETTING);
        RegisterUiTypes();
        TALVOR::RegisterUtilityTypes();
        RegisterServiceTypes();
        // Taken before the load, because loading the scene adds a handler of its own.
        baseHandlers = DeveloperOptions::OnSwitchedDevMode.handlerCount();
        // An ASSERT macro returns from its function, which a constructor does not allow, hence
        // EXPECT.
        EXPECT_TRUE(ctx.engine().LoadSceneJson(SCENE));
    }
    void SwitchDeveloperMode(bool on) {
        GameObject& developer = *GameObject::Find("Developer");
        if (on) {
            GameObject::Find("Password")->GetComponent<InputField>()->SetText("demo.harbor@907");
            ASSERT_TRUE(SendMessage(developer, "OnLoginButtonClick"));
        } else {
            ASSERT_TRUE(SendMessage(developer, "SwitchOffDeveloperMode"));
        }
    }
    // Relies on Find returning null for a hidden object, so the result runs from 0 to 3.
    static int OverlaysShown() {
        int shown = 0;
        for (const char* name : {"TimerOverlay", "FpsOverlay", "PerformanceOverlay"})
            if (GameObject::Find(name)) ++shown;
        return shown;
    }

    testing_support::TestContext ctx;
    size_t baseHandlers = 0;
};

}  // namespace

TEST_F(DeveloperOverlaysTest, OverlaysShowOnlyInDeveloperMode) {
    EXPECT_EQ(OverlaysShown(), 0) << "every run starts with developer mode off";
    SwitchDeveloperMode(true);
    EXPECT_EQ(OverlaysShown(), 3);
    SwitchDeveloperMode(false);
    EXPECT_EQ(OverlaysShown(), 0);
}

TEST_F(DeveloperOverlaysTest, TheClockRunsWhileShown) {
    ctx.Simulate(3);
    SwitchDeveloperMode(true);
    // Fetched while the overlay is shown, as Find would not return it when hidden; the reference
    // is then kept across the hidden spell.
    const Ref<Text> label = GameObject::Find("TimerOverlay")->GetComponent<Text>();
    auto clock = [&] { return label->text; };
    // Slightly over two seconds, so that rounding in the summed frame times cannot leave the clock
    // at 1.
    ctx.Simulate(2.05);
    EXPECT_EQ(clock(), "00 : 02") << "the clock counts from its showing";
    SwitchDeveloperMode(false);
    ctx.Simulate(10);
    SwitchDeveloperMode(true);
    ctx.Simulate(1);
    // 2.05 s and 1 s shown make 3.05 s; counting the ten hidden seconds would give 13.
    EXPECT_EQ(clock(), "00 : 03") << "hidden, it stood still; shown again, it carries on";
}

TEST_F(DeveloperOverlaysTest, AReloadedSceneLeavesNoHandlerBehind) {
    EXPECT_EQ(DeveloperOptions::OnSwitchedDevMode.handlerCount(), baseHandlers + 1);
    EXPECT_TRUE(ctx.engine().LoadSceneJson(SCENE));
    // Still one above the base: the old scene's handler went away as the new one was added. A leak
    // would give two.
    EXPECT_EQ(DeveloperOptions::OnSwitchedDevMode.handlerCount(), baseHandlers + 1);
    SwitchDeveloperMode(true);
    EXPECT_EQ(OverlaysShown(), 3);
}
