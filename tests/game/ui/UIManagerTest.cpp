/*
 * Checks the result and unlock screens by calling UIManager directly, so no run has to be played
 * first. A test sets its options and stored preferences, loads the fixture's scene, steps a frame,
 * then opens a screen and reads positions, texts, sounds, log lines and stored counters. Options
 * and preferences have to be set before Load(), since the scene is made and started from them. The
 * last test looks at the pulse of the start button instead.
 */
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::LogLevel;
using engine::Vector2;

namespace {

// Loading is left to each test, so that it can change the options first. Ui() asks for the
// instance at each call and keeps no pointer across a scene reload.
struct Screens : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    GameContext ctx;
    void Load() { ASSERT_TRUE(ctx.Load(MakeGameScene(options, ids))); }
    UIManager& Ui() { return *UIManager::Instance(); }
    // The named object has to be one that Find() returns, with a RectTransform on it.
    Vector2 Anchored(const std::string& name) {
        return ctx.Find(name)->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

}  // namespace

TEST_F(Screens, TheResultScreensSlideIn) {
    Load();
    ctx.StepFrames(1);
    Ui().OnLevelComplete();
    EXPECT_TRUE(ctx.Find("levelCompletePanel"));
    // No LevelCounter is stored here, so the count starts at 1.
    EXPECT_EQ(ctx.Find("levelCounter")->GetComponent<engine::Text>()->text, "LEVEL 1");
    ctx.StepFrames(1);
    // The button leaves from its fixed start, whatever the scene gave it; the background from
    // where it stands.
    const Vector2 first = Anchored("continueButton");
    EXPECT_FLOAT_EQ(first.x, 0);
    // After one frame the button has left its start at -167 but is still well short of its end at
    // 228.
    EXPECT_GT(first.y, -167.0f);
    EXPECT_LT(first.y, 0.0f);
    ctx.Simulate(0.35);
    // Compared exactly: the slide has to finish within 0.35 seconds and land on its end value, not
    // near it.
    EXPECT_EQ(Anchored("continueButton"), Vector2(0, 228));
    EXPECT_EQ(Anchored("levelCompleteBg"), Vector2(0, 0));
}

TEST_F(Screens, TheFailScreenReportsTheFailureOnce) {
    Load();
    ctx.StepFrames(1);
    Ui().OnLevelFail();
    ctx.Simulate(0.35);
    EXPECT_TRUE(ctx.Find("levelFailPanel"));
    EXPECT_EQ(Anchored("tryAgain"), Vector2(0, 228));
    EXPECT_EQ(Anchored("levelFailBg"), Vector2(0, 0));
    EXPECT_TRUE(ctx.log().Contains("Game fail level:- 1", LogLevel::Info));
    // A failure stores no progress: the key was not set before and is still absent.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelCounter"));
}

TEST_F(Screens, ContinueUpToLevelSevenShowsTheUnlockedIngredient) {
    options.levels = 9;
    options.unlockEntries = 9;
    // The index is one behind the counter: level 7 has index 6, and the index picks the unlock
    // entry, hence "Ingredient 6" below.
    engine::PlayerPrefs::SetInt("LevelManager", 6);
    engine::PlayerPrefs::SetInt("LevelCounter", 7);
    Load();
    ctx.StepFrames(1);
    Ui().OnLevelComplete();
    ctx.Simulate(0.5);
    ASSERT_TRUE(ctx.Tap("continueButton"));
    EXPECT_TRUE(ctx.Find("unclockPanel"));
    EXPECT_EQ(ctx.Find("unlockIngredienText")->GetComponent<engine::Text>()->text, "Ingredient 6");
    EXPECT_EQ(ctx.sounds().Count("IngredientUnlock"), 1);
    // The next level is stored on this first tap, before the second button reloads the scene.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter"), 8);
    ctx.Simulate(0.7);
    EXPECT_EQ(ctx.Find("unclockPanel")->transform().localScale(), engine::Vector3(1.0f));
    ASSERT_TRUE(ctx.Tap("unlockContinueButton"));
    // The value is read from the manager after the reload, so it shows that the stored 8 was taken
    // up.
    EXPECT_EQ(GameManager::Instance()->levelCounter, 8) << "the scene was reloaded";
}

TEST_F(Screens, ContinueAfterLevelSevenReloadsAtOnce) {
    options.levels = 9;
    // Index 7 is the first without an unlock screen. Nine levels are made so that the next index,
    // 8, still exists.
    engine::PlayerPrefs::SetInt("LevelManager", 7);
    engine::PlayerPrefs::SetInt("LevelCounter", 8);
    Load();
    ctx.StepFrames(1);
    Ui().OnLevelComplete();
    // Gives the button time to finish its slide before it is tapped.
    ctx.Simulate(0.5);
    ASSERT_TRUE(ctx.Tap("continueButton"));
    EXPECT_EQ(ctx.sounds().Count("IngredientUnlock"), 0);
    EXPECT_EQ(GameManager::Instance()->levelCounter, 9);
    EXPECT_EQ(GameManager::Instance()->levelManager, 8);
    EXPECT_FALSE(ctx.Find("levelCompletePanel")) << "a fresh scene";
}

TEST_F(Screens, AShortUnlockListIsReportedAndThePanelStillShows) {
    // One entry leaves only index 0 valid, so index 2 lies past the end of the list. The level
    // still counts as done, and the counter goes from 3 to 4.
    options.unlockEntries = 1;
    engine::PlayerPrefs::SetInt("LevelManager", 2);
    engine::PlayerPrefs::SetInt("LevelCounter", 3);
    Load();
    ctx.StepFrames(1);
    Ui().OnContinue();
    EXPECT_TRUE(ctx.log().Contains("There is no unlocked ingredient for level index 2.", LogLevel::Error));
    EXPECT_TRUE(ctx.Find("unclockPanel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter"), 4);
}

TEST_F(Screens, TheStartButtonPulses) {
    Load();
    ctx.StepFrames(1);  // the pulse starts at scene start and first moves the frame after
    ctx.StepFrames(45);
    // Half a pulse takes 45 frames: the scale goes from 1.0 down to 0.8, and the next 45 frames
    // bring it back.
    EXPECT_NEAR(ctx.Find("tapToStartButton")->transform().localScale().x, 0.8f, 1e-3f);
    ctx.StepFrames(45);
    EXPECT_NEAR(ctx.Find("tapToStartButton")->transform().localScale().x, 1.0f, 1e-3f);
}
