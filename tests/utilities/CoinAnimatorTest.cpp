/*
 * Drives the coin animator through whole scenes at a fixed frame step and checks when coins
 * appear, when they vanish and where they end up. A test builds a JSON scene with Scene, hands it
 * to Load, then lets Record step frame by frame and note changes in the coin copies. Timings are
 * compared in frames through ExpectAbout, which forgives one frame of rounding. Scene must be
 * loaded before the lookups by name can work, and a new Load replaces the objects of the one
 * before, so tests that loop over cases load afresh on each pass.
 */
#include "UtilityFixture.h"

#include "utilities/CoinAnimator.h"

#include "engine/tween/Tween.h"

#include <cmath>

using namespace engine;
using utilities_test::json;
using utilities_test::UtilityTest;

namespace {

// Object ids that link the scene's JSON entries to each other and to the animator's reference
// fields. They start at 1 because Scene uses 0 for "no parent".
constexpr int CANVAS = 1, DESTINATION = 2, ORIGIN = 3, COINS = 4, AREA = 5;
// At the fixed step of 1/60 s: the gap between coins once the scene has started (0.1 s) and the
// default flight (0.2 s), in frames.
constexpr int GAP_FRAMES = 6;
constexpr int FLIGHT_FRAMES = 12;

/// When each coin copy was first seen shown and first seen hidden again (0: never), by frame.
struct CoinTimeline {
    // Both lists share the index of the coin in creation order, so arrived[i] - shown[i] is the
    // time coin i spent visible.
    std::vector<long long> shown;
    std::vector<long long> arrived;
    /// Per frame (index 0 = frame 1): tweens running on the destination.
    std::vector<int> destinationTweens;
};

class CoinAnimatorTest : public UtilityTest {
protected:
    /// A canvas with a destination at the upper right and an origin at the lower left, and an
    /// animator whose fields default to a 100 x 100 coin built from a picture.
    json Scene(const json& animatorFields, bool withCanvas = true) {
        json fields = {{"_destination", DESTINATION}, {"_origin", ORIGIN}, {"_size", {100, 100}},
                       {"_coinSprite", WritePicture("coin.png", 32, 32)}};
        if (withCanvas) fields["_canvas"] = CANVAS;
        // Merged last so that a test's own values win, even over _canvas: a null given there
        // clears the reference while the canvas object stays in the scene.
        fields.update(animatorFields);
        json objects = json::array();
        if (withCanvas) objects.push_back(CanvasObject(CANVAS));
        // Without a canvas the destination and origin become root objects, since uiObject leaves
        // out the parent key for 0.
        const int parent = withCanvas ? CANVAS : 0;
        auto uiObject = [&](int id, const char* name, json at) {
            json o = {{"id", id},
                      {"name", name},
                      {"components", {{{"type", "RectTransform"}, {"fields", {{"anchoredPosition", at}}}}}}};
            if (parent) o["parent"] = parent;
            return o;
        };
        objects.push_back(uiObject(DESTINATION, "Destination", {300, 800}));
        objects.push_back(uiObject(ORIGIN, "Origin", {-300, -800}));
        objects.push_back({{"id", COINS},
                           {"name", "Coins"},
                           {"components", {{{"type", "TALVOR.CoinAnimator"}, {"fields", fields}}}}});
        return objects;
    }

    // Looked up by name on each call, so no pointer from an earlier scene is kept across a Load.
    TALVOR::CoinAnimator* animator() const { return GameObject::Find("Coins")->GetComponent<TALVOR::CoinAnimator>(); }
    GameObject* destination() const { return GameObject::Find("Destination"); }

    /// The copies made so far; the first object named "CoinImage" is the hidden template.
    std::vector<GameObject*> Coins(const std::string& name = "CoinImage", bool skipTemplate = true) const {
        // The template shares its name with its copies and comes first in the list. Before
        // anything is built the list is empty and stays so, hence the check ahead of erase.
        std::vector<GameObject*> all = ObjectsNamed(name);
        if (skipTemplate && !all.empty()) all.erase(all.begin());
        return all;
    }

    // Samples after each single step, so a coin shown and hidden again within one step would go
    // unseen. Indexes stay matched between frames only because arrived coins are hidden, not
    // destroyed, and new ones join at the end of the list.
    CoinTimeline Record(int frames, const std::string& name = "CoinImage", bool skipTemplate = true) {
        CoinTimeline t;
        for (int f = 0; f < frames; ++f) {
            ctx.StepFrames(1);
            const long long frame = Time::frameCount();
            const std::vector<GameObject*> coins = Coins(name, skipTemplate);
            // Growing the lists keeps the frames already noted and gives each new coin 0, the mark
            // for "not seen yet".
            t.shown.resize(coins.size(), 0);
            t.arrived.resize(coins.size(), 0);
            for (size_t i = 0; i < coins.size(); ++i) {
                if (coins[i]->activeSelf() && !t.shown[i]) t.shown[i] = frame;
                // A coin that is hidden but was never seen shown is still waiting, not arrived;
                // the middle condition tells the two apart. The last one keeps the first arrival
                // frame from being overwritten.
                if (!coins[i]->activeSelf() && t.shown[i] && !t.arrived[i]) t.arrived[i] = frame;
            }
            t.destinationTweens.push_back(Tween::Count(*destination()));
        }
        return t;
    }
};

// One frame of slack either way, because a wait of 0.1 s summed from steps of 1/60 s may end on
// the sixth frame or the one after it.
void ExpectAbout(long long actual, long long expected, const char* what) {
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), 1.0) << what;
}

}  // namespace

TEST_F(CoinAnimatorTest, LinearCoinsLeaveTheOriginOneAfterAnotherAndLandOnTheDestination) {
    Load(Scene({{"_coinSimulationType", 0}, {"_amount", 3}}));
    ctx.StepFrames(1);
    // Asserted rather than expected, since the next lines index the first coin.
    ASSERT_EQ(Coins().size(), 1u) << "the first coin leaves on the first frame";
    const Vector3 origin = GameObject::Find("Origin")->transform().position();
    EXPECT_NEAR(glm::distance(Coins()[0]->transform().position(), origin), 0.0f, 1e-3f);

    // Recording begins on frame 2, so the coin that left on frame 1 is noted one frame late. Its
    // gap and flight may read 5 and 11 instead of 6 and 12, which the tolerance covers. Sixty
    // frames leave ample room: the third coin leaves near frame 13 and lands near frame 25.
    const CoinTimeline t = Record(60);
    ASSERT_EQ(t.shown.size(), 3u) << Errors();
    for (size_t i = 1; i < 3; ++i) ExpectAbout(t.shown[i] - t.shown[i - 1], GAP_FRAMES, "gap between coins");
    for (size_t i = 0; i < 3; ++i) {
        // Zero means "never arrived" and would make the subtraction below meaningless, so the test
        // stops here.
        ASSERT_NE(t.arrived[i], 0) << "coin " << i << " arrives";
        ExpectAbout(t.arrived[i] - t.shown[i], FLIGHT_FRAMES, "flight starts at once");
    }
    const Vector3 target = destination()->transform().position();
    for (GameObject* coin : Coins()) {
        EXPECT_FALSE(coin->activeSelf()) << "hidden on arrival";
        EXPECT_NEAR(glm::distance(coin->transform().position(), target), 0.0f, 1e-3f);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(CoinAnimatorTest, CrowdCoinsGatherThenFlyTogetherASecondAfterTheLast) {
    Load(Scene({{"_coinSimulationType", 1}, {"_amount", 3}}));
    const CoinTimeline t = Record(150);
    ASSERT_EQ(t.shown.size(), 3u) << Errors();
    for (size_t i = 1; i < 3; ++i) ExpectAbout(t.shown[i] - t.shown[i - 1], GAP_FRAMES, "gap between coins");
    // Compared exactly, without the one-frame slack: the flights are equally long, so a shared
    // start must give a shared arrival.
    EXPECT_EQ(t.arrived[0], t.arrived[1]);
    EXPECT_EQ(t.arrived[1], t.arrived[2]) << "all flights start in one frame";
    // 6 + 60 + 12 = 78 frames from the last coin's appearance. That coin shows near frame 13 and
    // lands near frame 91, well within the 150 recorded.
    ExpectAbout(t.arrived[2] - t.shown[2], GAP_FRAMES + 60 + FLIGHT_FRAMES, "a last wait, one second, the flight");
}

TEST_F(CoinAnimatorTest, MixedCoinsEachFlyAfterTheDelay) {
    Load(Scene({{"_coinSimulationType", 2}, {"_amount", 3}}));
    const CoinTimeline t = Record(60);
    ASSERT_EQ(t.shown.size(), 3u) << Errors();
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) ExpectAbout(t.shown[i] - t.shown[i - 1], GAP_FRAMES, "gap between coins");
        // 6 + 12 = 18 frames for each coin by itself. The flight of 12 alone is what the linear
        // pattern shows, and a shared arrival is what the crowd pattern shows.
        ExpectAbout(t.arrived[i] - t.shown[i], GAP_FRAMES + FLIGHT_FRAMES, "tween delay, then the flight");
    }
}

TEST_F(CoinAnimatorTest, NoCoinsMakeNoFlights) {
    for (int pattern : {0, 1, 2}) {
        SCOPED_TRACE(pattern);
        Load(Scene({{"_coinSimulationType", pattern}, {"_amount", 0}}));
        // Ninety frames are 1.5 s, longer than the crowd pattern's final wait, second of rest and
        // flight (78 frames), so a late flight would still be noticed.
        const CoinTimeline t = Record(90);
        EXPECT_TRUE(t.shown.empty());
        EXPECT_EQ(Tween::Count(*destination()), 0);
        EXPECT_EQ(Errors(), "");
    }
}

TEST_F(CoinAnimatorTest, EachArrivalShakesTheDestinationForTheDelayOverTheAmount) {
    struct Case {
        int amount;
        int shakeFrames;  // 0.1 s / amount, at least the frame after the arrival
    };
    // With one coin the shake lasts 0.1 s, or 6 frames. With ten it lasts 0.01 s, which is shorter
    // than one step of 1/60 s and so shows up in a single frame.
    for (const Case c : {Case{1, 6}, Case{10, 1}}) {
        SCOPED_TRACE(c.amount);
        Load(Scene({{"_coinSimulationType", 0}, {"_amount", c.amount}}));
        // The first coin lands near frame 13, so twenty frames hold its landing and the six frames
        // of the longest shake.
        const CoinTimeline t = Record(20);
        ASSERT_FALSE(t.arrived.empty());
        const long long arrival = t.arrived[0];
        ASSERT_NE(arrival, 0);
        // Frames counted from 1; index arrival - 1 is the arrival frame itself.
        int shaking = 0;
        // Counts only the unbroken run from the first arrival. With ten coins another lands about
        // every six frames and shakes the destination again; stopping at the first frame without a
        // tween leaves those out.
        for (size_t f = static_cast<size_t>(arrival - 1); f < t.destinationTweens.size() && t.destinationTweens[f]; ++f)
            ++shaking;
        ExpectAbout(shaking, c.shakeFrames, "frames the shake runs");
        // The single coin's shake starts near frame 13 and ends near frame 19, so by frame 30 the
        // scale must be back.
        ctx.StepFrames(10);
        EXPECT_EQ(destination()->transform().localScale(), Vector3(1, 1, 1)) << "the shake settles back";
    }
}

TEST_F(CoinAnimatorTest, CoinsFromATemplateFile) {
    const std::string coin = WriteTemplate(
        "coin.json", json::array({{{"id", 1},
                                   {"name", "FileCoin"},
                                   {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}));
    Load(Scene({{"_coinSimulationType", 0}, {"_amount", 2}, {"_usePrefab", true}, {"_coinImagePrefab", coin}}));
    // Copies keep the name given in the template file, and no template object stands in the scene,
    // so nothing may be skipped: two coins must give exactly two objects.
    const CoinTimeline t = Record(40, "FileCoin", false);
    ASSERT_EQ(t.shown.size(), 2u) << Errors();
    EXPECT_NE(t.arrived[1], 0);
    EXPECT_TRUE(ObjectsNamed("CoinImage").empty()) << "no template is built";
    EXPECT_EQ(Coins("FileCoin", false)[0]->transform().parent(), &GameObject::Find("Canvas")->transform());
}

TEST_F(CoinAnimatorTest, SpawnAreaComesFromTheCanvasOrTheCustomArea) {
    struct Case {
        const char* name;
        json fields;
        Vector2 area;
    };
    // A coin is 100 wide, so a quarter is 25 and both sides together take 50: 1080 - 50 = 1030 and
    // 1920 - 50 = 1870. The null _canvas overrides the id Scene puts in, which forces the search.
    const Case cases[] = {
        {"the given canvas", json::object(), {1080, 1920}},
        {"the canvas found in the scene", {{"_canvas", nullptr}}, {1080, 1920}},
        {"inside the canvas by a quarter coin a side", {{"_shouldBeInsideTheArea", true}}, {1030, 1870}},
        {"the custom area", {{"_useCustomArea", true}, {"_customArea", AREA}}, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json fields = {{"_coinSimulationType", 1}};
        fields.update(c.fields);
        json objects = Scene(fields);
        // Present in every case, so the first three also show that the area is ignored until
        // _useCustomArea is set.
        objects.push_back({{"id", AREA},
                           {"name", "Area"},
                           {"parent", CANVAS},
                           {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {400, 300}}}}}}}});
        Load(objects);
        EXPECT_FLOAT_EQ(animator()->GetWidth(), c.area.x);
        EXPECT_FLOAT_EQ(animator()->GetHeight(), c.area.y);
        // Ten coins at 0.1 s apart are all out after about a second, and the crowd pattern then
        // rests for another second, so 1.5 s falls between the last placement and the first
        // flight.
        ctx.Simulate(1.5);  // every coin placed, none flown yet
        const std::vector<GameObject*> coins = Coins();
        // The scene sets no _amount, so ten is the animator's own default.
        ASSERT_EQ(coins.size(), 10u);
        for (GameObject* coin : coins) {
            // Positions are measured from the middle of the area, so the limit on either side is
            // half its size.
            const Vector2 at = coin->GetComponent<RectTransform>()->anchoredPosition();
            EXPECT_LE(std::abs(at.x), c.area.x / 2);
            EXPECT_LE(std::abs(at.y), c.area.y / 2);
        }
        EXPECT_EQ(Errors(), "");
    }
}

TEST_F(CoinAnimatorTest, ConfigurationErrorsAreLoggedWordForWord) {
    struct Case {
        const char* line;
        json fields;
        bool withCanvas;
        bool switchedOff;
    };
    // The first two faults switch the component off. A missing sprite or canvas is only reported,
    // and both coins still play.
    const Case cases[] = {
        {"Coin Image Prefab is null.", {{"_usePrefab", true}}, true, true},
        {"You want to use custom area but the area field is empty.", {{"_useCustomArea", true}}, true, true},
        {"Coin Sprite is empty.", {{"_coinSprite", nullptr}}, true, false},
        {"Please drag the main canvas of the scene to _canvas.", {{"Width", 500}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ctx.log().Clear();
        json fields = {{"_coinSimulationType", 0}, {"_amount", 2}};
        fields.update(c.fields);
        Load(Scene(fields, c.withCanvas));
        // Full equality means this line and no other error; clearing the log at the top of the
        // loop keeps earlier cases out.
        EXPECT_EQ(Errors(), std::string(c.line) + "\n");
        EXPECT_EQ(animator()->enabled(), !c.switchedOff);
        ctx.Simulate(0.5);
        EXPECT_EQ(Coins().size(), c.switchedOff ? 0u : 2u) << "a switched-off animator plays nothing";
    }
    // Reads the scene left by the last case, the one without a canvas and with Width set to 500,
    // so that case has to stay at the end of the table.
    EXPECT_FLOAT_EQ(animator()->GetWidth(), 500) << "without a canvas the scene's area stays";
}
