// What orients the player during a run: the level number on the main page, the progress bar
// along the top, the pause menu that stops game time and sound, and the fail screen that says
// why the run was lost.
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/player/Player.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace game_test;

namespace {

// Null counts as not visible, so the result of a lookup can be passed in unchecked.
bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// The scene is built with the fixture but loaded only by Start() or by the test itself, so a test
// adds its volumes and stores its preferences before that.
struct Run : testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene;
    GameContext ctx;

    Run() {
        // At 20 units a second the finish line at z = 60 is three seconds of running away.
        options.defaultSpeed = 20;
        scene = MakeGameScene(options, ids);
    }
    /// Taps to start and waits out the start sequence: the character runs from z = 0.
    void Start() {
        // An ASSERT macro returns from the function it stands in, which is why Start() returns
        // void.
        ASSERT_TRUE(ctx.Load(scene));
        ctx.StepFrames(2);
        ASSERT_TRUE(ctx.Tap("tapToStartButton"));
        ctx.Simulate(4.1);
        ASSERT_GT(Z(), 0.0f) << "the character runs";
    }
    float Z() { return Player::Instance()->transform().position().z; }
    float Progress() { return ctx.FindAny("progressBar")->GetComponent<engine::Slider>()->value(); }
    // Stops on the first frame at or past `z`, so the runner may overshoot by one frame's travel.
    // The cap of 600 frames ends the loop if the character never gets there.
    void RunTo(float z) {
        for (int frame = 0; frame < 600 && Z() < z; ++frame) ctx.StepFrames(1);
    }
    std::string Text(const std::string& name) { return ctx.FindAny(name)->GetComponent<engine::Text>()->text; }
};

// The two stored numbers differ on purpose: the label has to show LevelCounter (12), not
// LevelManager (2). Both are stored before the scene is loaded.
TEST_F(Run, TheMainPageNamesTheLevel) {
    engine::PlayerPrefs::SetInt("LevelCounter", 12);
    engine::PlayerPrefs::SetInt("LevelManager", 2);
    ASSERT_TRUE(ctx.Load(scene));
    ctx.StepFrames(1);
    EXPECT_TRUE(Visible(ctx.Find("menuLevelNumber")));
    EXPECT_EQ(Text("menuLevelNumber"), "LEVEL 12");
}

// ---- the progress bar -------------------------------------------------------------------------------

TEST_F(Run, TheProgressBarFollowsTheWayToTheFinishLine) {
    Start();
    EXPECT_TRUE(Visible(ctx.Find("progressBar")));
    EXPECT_NEAR(Progress(), Z() / 60.0f, 1e-3f) << "at the start";
    // 0.05 of the way is z = 3, so the bar has to begin near empty.
    EXPECT_LT(Progress(), 0.05f);
    RunTo(30);
    // The tolerance of 0.01 is 0.6 units of track, which leaves room for the overshoot of RunTo().
    EXPECT_NEAR(Progress(), 0.5f, 0.01f) << "half way to the finish line at z = 60";
    for (int frame = 0; frame < 600 && !Player::Instance()->finished(); ++frame) ctx.StepFrames(1);
    // One more frame, so that the check does not depend on whether the player or the bar is
    // updated first.
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(Progress(), 1.0f) << "at the finish line";
    ctx.Simulate(1.0);
    EXPECT_FLOAT_EQ(Progress(), 1.0f) << "the run-in to the head keeps it full";
}

TEST_F(Run, AFallStopsTheProgressBarWhereItHappened) {
    // A volume one unit deep and centred on z = 30 begins at z = 29.5, and 29.5 / 60 gives the
    // 0.49 expected below.
    AddVolume(scene, ids, 0, "Fall", {0, 1, 30}, {8, 4, 1});
    Start();
    for (int frame = 0; frame < 600 && !GameManager::Instance()->isGameOver; ++frame) ctx.StepFrames(1);
    const float atTheFall = Progress();
    EXPECT_NEAR(atTheFall, 0.49f, 0.03f);
    // At full speed a second is 20 units, a third of the bar, so a bar that still moved would show
    // clearly.
    ctx.Simulate(1.0);
    EXPECT_FLOAT_EQ(Progress(), atTheFall);
}

// ---- pause ----------------------------------------------------------------------------------------------

TEST_F(Run, PauseFreezesGameTimeAndSoundUntilResumed) {
    Start();
    // Checked before the tap, so that the true value below can only come from the pause.
    EXPECT_FALSE(engine::AudioListener::pause());
    ASSERT_TRUE(ctx.Tap("pauseButton"));
    EXPECT_TRUE(Visible(ctx.Find("pausePanel")));
    EXPECT_FALSE(Visible(ctx.Find("pauseButton")));
    EXPECT_TRUE(engine::AudioListener::pause()) << "every sound holds";
    // Both are read after the tap and compared exactly: two seconds of running would be 40 units,
    // and here not even one frame may count.
    const float z = Z();
    const float time = engine::Time::time();
    ctx.Simulate(2.0);
    EXPECT_EQ(Z(), z) << "the character stands";
    EXPECT_EQ(engine::Time::time(), time) << "game time stands";

    ASSERT_TRUE(ctx.Tap("resumeButton"));
    EXPECT_FALSE(Visible(ctx.Find("pausePanel")));
    EXPECT_TRUE(Visible(ctx.Find("pauseButton")));
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ctx.Simulate(0.5);
    // Half a second at 20 units a second is 10 units, counted from where the pause held the
    // character.
    EXPECT_NEAR(Z() - z, 0.5f * 20, 0.5f) << "the run goes on at its speed";
}

TEST_F(Run, RestartFromThePausePlaysTheLevelAgainFromItsStart) {
    Start();
    ASSERT_TRUE(ctx.Tap("pauseButton"));
    ASSERT_TRUE(ctx.Tap("restartButton"));
    ctx.StepFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(Visible(ctx.Find("mainPagePanel"))) << "no main page on a restart";
    EXPECT_TRUE(GameManager::Instance()->isGameStart);
    // The start sequence plays again without a tap on the start button, so the same wait as in
    // Start() applies.
    ctx.Simulate(4.1);
    EXPECT_GT(Z(), 0.0f) << "the character runs again";
    // A run that had merely gone on for these 4.1 seconds would be far past 5; a small z shows
    // that it began again at 0.
    EXPECT_LT(Z(), 5.0f);
    // One event comes from the first start and one from the restart.
    int starts = 0;
    for (const json& e : ctx.OutboxEvents()) starts += e["event"] == "level_started";
    EXPECT_EQ(starts, 2);
}

TEST_F(Run, HomeFromThePauseGoesBackToTheMainPage) {
    Start();
    ASSERT_TRUE(ctx.Tap("pauseButton"));
    ASSERT_TRUE(ctx.Tap("homeButton"));
    ctx.Simulate(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(Visible(ctx.Find("mainPagePanel")));
    EXPECT_FALSE(GameManager::Instance()->isGameStart);
    // Exactly 0 after a whole second: the character waits at the start for a new tap.
    EXPECT_EQ(Z(), 0.0f);
}

TEST_F(Run, ThePauseButtonGoesAtTheFinishLine) {
    Start();
    for (int frame = 0; frame < 600 && !Player::Instance()->finished(); ++frame) ctx.StepFrames(1);
    ctx.StepFrames(1);
    EXPECT_FALSE(Visible(ctx.Find("pauseButton")));
}

// ---- the fail screen's cause ----------------------------------------------------------------------------

struct FailCase {
    const char* name;
    // True puts a fall volume half way along the track; false leaves the scene as the fixture made
    // it, and the run ends with nothing on the skewer.
    bool fall;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of its bytes.
void PrintTo(const FailCase& c, std::ostream* out) { *out << c.name; }

// Run already derives from testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct FailScreen : Run, testing::WithParamInterface<FailCase> {};

TEST_P(FailScreen, NamesWhyTheRunWasLost) {
    const FailCase& c = GetParam();
    // Has to come before Start(), which loads the scene.
    if (c.fall) AddVolume(scene, ids, 0, "Fall", {0, 1, 30}, {8, 4, 1});
    Start();
    // Waits for the panel rather than for a fixed time, as the two causes end the run at different
    // places.
    for (int frame = 0; frame < 900 && !Visible(ctx.Find("levelFailPanel")); ++frame) ctx.StepFrames(1);
    ASSERT_TRUE(Visible(ctx.Find("levelFailPanel")));
    EXPECT_EQ(Text("FailText"), c.text);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailScreen,
                         testing::Values(FailCase{"a fall", true, "YOU FELL OFF\nTHE TABLE"},
                                         FailCase{"an empty skewer", false, "THE SKEWER\nARRIVED EMPTY"}));

}  // namespace
