// Progress and switches reach the disk at the moments a player expects them kept, in one write
// at most per frame and only when something changed, so that the app ended at any moment after
// them (by the system, in the background) loses nothing of them.
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Subsystem.h"

#include <gtest/gtest.h>

#include <map>

using namespace game_test;

namespace {

using Values = std::map<std::string, int>;

struct Saving : ::testing::Test {
    FixtureIds ids;
    GameContext ctx;
    void Load() {
        ASSERT_TRUE(ctx.Load(MakeGameScene({}, ids)));
        ctx.StepFrames(1);
    }
    /// What a fresh run of the app would read.
    Values OnDisk() { return engine::PlayerPrefsStore(ctx.engine().prefs().file()).values(); }
    int Writes() { return ctx.engine().prefs().writes(); }
};

}  // namespace

TEST_F(Saving, ACompletedLevelIsOnDiskAtTheEndOfTheFrameOfContinue) {
    Load();
    UIManager::Instance()->OnLevelComplete();
    ctx.Simulate(0.5);
    // An empty order's one star: the coins earned are stored at once, the level not yet.
    EXPECT_EQ(Writes(), 1) << "the level-complete screen stores only the coins earned";
    EXPECT_EQ(OnDisk(), (Values{{"Coins", 5}}));
    ASSERT_TRUE(ctx.Tap("continueButton"));
    EXPECT_EQ(OnDisk(), (Values{{"Coins", 5}, {"LevelManager", 1}, {"LevelCounter", 2}}));
    EXPECT_EQ(Writes(), 2);
}

/// Reads the stored file when a scene starts unloading.
struct DiskAtUnload : engine::Subsystem {
    explicit DiskAtUnload(std::filesystem::path file) : file(std::move(file)) {}
    void OnSceneUnloading() override { seen = engine::PlayerPrefsStore(file).values(); }
    std::filesystem::path file;
    Values seen;
};

TEST_F(Saving, ACompletedLevelIsOnDiskBeforeTheNextSceneLoads) {
    Load();
    auto& probe = ctx.engine().AddSubsystem<DiskAtUnload>(ctx.engine().prefs().file());
    // The continue of a later level: completion and reload in one frame. A kill during the long
    // load must not lose the completion that analytics has already received.
    GameManager::Instance()->OnLevelCompleted();
    GameManager::Instance()->OnRestartGame();
    ctx.StepFrames(1);
    EXPECT_EQ(probe.seen, (Values{{"LevelManager", 1}, {"LevelCounter", 2}}));
}

TEST_F(Saving, AFailedLevelWritesWhatChangedDuringTheRunAndOtherwiseNothing) {
    Load();
    UIManager::Instance()->OnLevelFail();
    ctx.StepFrames(1);
    EXPECT_EQ(Writes(), 0) << "nothing changed";
    ctx.Simulate(0.5);
    ASSERT_TRUE(ctx.Tap("tryAgain"));
    ctx.StepFrames(1);
    // A value stored in the run without a save of its own, as an item's unlock progress is.
    engine::PlayerPrefs::SetInt("Cheese", 40);
    UIManager::Instance()->OnLevelFail();
    ctx.StepFrames(1);
    EXPECT_EQ(OnDisk(), (Values{{"Cheese", 40}}));
    EXPECT_EQ(Writes(), 1);
}

TEST_F(Saving, EachSwitchIsOnDiskAtTheEndOfTheFrameOfItsTap) {
    Load();
    ASSERT_TRUE(ctx.Tap("soundOnButton"));
    EXPECT_EQ(OnDisk(), (Values{{"IsPlayMusic", 0}}));
    ASSERT_TRUE(ctx.Tap("vibrationOnButton"));
    EXPECT_EQ(OnDisk(), (Values{{"IsPlayMusic", 0}, {"IsVibration", 0}}));
    ASSERT_TRUE(ctx.Tap("soundOffButton"));
    EXPECT_EQ(OnDisk(), (Values{{"IsPlayMusic", 1}, {"IsVibration", 0}}));
    EXPECT_EQ(Writes(), 3);
}

TEST_F(Saving, EverythingAskedForInOneFrameIsOneWrite) {
    Load();
    AudioManager::Instance()->MuteToggle(false);
    AudioManager::Instance()->VibrateToggle(false);
    AudioManager::Instance()->MuteToggle(true);
    GameManager::Instance()->OnLevelCompleted();
    GameManager::Instance()->OnLevelFail();
    EXPECT_EQ(Writes(), 0) << "not before the end of the frame";
    ctx.StepFrames(1);
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(OnDisk(), (Values{{"IsPlayMusic", 1}, {"IsVibration", 0}, {"LevelManager", 1}, {"LevelCounter", 2}}));
    ctx.StepFrames(5);
    EXPECT_EQ(Writes(), 1);
}
