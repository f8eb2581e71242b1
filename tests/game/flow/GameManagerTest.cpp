/*
 * Plays generated game scenes through completions, failures and restarts, and checks the level
 * shown, its label, the stored progress and the reported events. A test first sets the fixture's
 * options or the stored preferences, then loads, because the scene is built from the options and
 * GameManager picks its level from the stored index. Calls such as OnLevelCompleted and
 * OnRestartGame are followed by stepped frames before their outcome is read. Two numbers are
 * followed side by side: an index that selects a level object and a counter that the player sees.
 */
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/player/Player.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace game_test;
using engine::LogLevel;

namespace {

struct Flow : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    // Held by pointer so that a test can move the context away and open a second one on the same
    // directory.
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();

    void Load() {
        ASSERT_TRUE(ctx->Load(MakeGameScene(options, ids)));
        // Any error logged while loading fails the test, so a test that expects an error has to
        // load through the context itself.
        ASSERT_EQ(ctx->log().Count(LogLevel::Error), 0u) << ErrorLines(ctx->log());
    }
    // Looked up on every call, because a restart reloads the scene and a kept reference would
    // belong to the old one.
    GameManager& Gm() { return *GameManager::Instance(); }
    std::string LevelLabel() { return ctx->FindAny("levelNumber")->GetComponent<engine::Text>()->text; }
    // Gives the index of the active child of "Levels" only if exactly one is active. None or
    // several give -2, which matches no expected index, so two levels shown together cannot pass
    // as one.
    int ShownLevel() {
        int shown = -1, count = 0;
        auto* levels = ctx->Find("Levels");
        for (int i = 0; i < levels->transform().childCount(); ++i)
            if (levels->transform().GetChild(i)->gameObject().activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -2;
    }
    // Completion comes first so that the reloaded scene starts from the new progress. The stepped
    // frame carries out the reload; without it the next checks would still see the finished level.
    void CompleteAndReload() {
        Gm().OnLevelCompleted();
        Gm().OnRestartGame();
        ctx->StepFrames(1);
    }
};

}  // namespace

TEST_F(Flow, FirstRunShowsTheFirstLevelAndItsHead) {
    Load();
    EXPECT_EQ(Gm().levelManager, 0);
    EXPECT_EQ(Gm().levelCounter, 1);
    EXPECT_EQ(ShownLevel(), 0);
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    EXPECT_TRUE(ctx->Find("Head 1") != nullptr);
    EXPECT_FALSE(ctx->Find("Head 2"));
    EXPECT_EQ(Player::Instance()->_Animator.Get(), ctx->Find("Head 1")->GetComponent<engine::Animator>());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
}

TEST_F(Flow, CompletedLevelsWalkTheIndexAndCountTheNumber) {
    options.levels = 5;
    Load();
    // The first pass visits all five levels; later passes repeat only indices 2 to 4. After n
    // completions, with n at least 5, the index is 2 + (n - 5) % 3, so n = 7 gives 4.
    const int expectedIndex[] = {0, 1, 2, 3, 4, 2, 3, 4};
    for (int played = 0; played < 8; ++played) {
        EXPECT_EQ(Gm().levelManager, expectedIndex[played]) << "after " << played << " completed levels";
        EXPECT_EQ(Gm().levelCounter, played + 1);
        EXPECT_EQ(ShownLevel(), expectedIndex[played]);
        EXPECT_EQ(LevelLabel(), "LEVEL " + std::to_string(played + 1));
        CompleteAndReload();
    }
    // The eighth completion leaves index 4 and wraps to 2, while the counter, which does not wrap,
    // goes from 1 to 9.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelManager"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCounter"), 9);
}

TEST_F(Flow, AFailedLevelStoresNothing) {
    Load();
    CompleteAndReload();
    Gm().OnLevelFail();
    Gm().OnRestartGame();
    ctx->StepFrames(1);
    // Both values are those left by the one completion; the failure and the restart moved neither.
    EXPECT_EQ(Gm().levelManager, 1);
    EXPECT_EQ(Gm().levelCounter, 2);
    EXPECT_TRUE(ctx->log().Contains("Game fail level:- 2", LogLevel::Info));
}

TEST_F(Flow, ProgressSurvivesARestartOfTheApp) {
    Load();
    CompleteAndReload();
    CompleteAndReload();
    ctx->engine().Quit();
    const auto dir = ctx->dataDir();
    // Keeps the first context alive until the test ends, while the second works on the same
    // directory. From here `ctx` is null, so the fixture's helpers that go through it cannot be
    // used.
    auto keep = std::move(ctx);
    GameContext again(dir);
    ASSERT_TRUE(again.Load(MakeGameScene(options, ids)));
    EXPECT_EQ(GameManager::Instance()->levelManager, 2);
    EXPECT_EQ(GameManager::Instance()->levelCounter, 3);
}

TEST_F(Flow, AStoredIndexOutOfRangeIsMappedOntoTheLevelWalk) {
    struct Case {
        int levels, stored, shown;
    };
    // An index past the end continues the walk: with five levels, 9 gives 2 + (9 - 5) % 3 = 3.
    // With three levels only index 2 repeats. A negative index, or a set of two levels that has no
    // index 2, falls back to 0.
    const Case cases[] = {{5, 7, 4}, {5, 5, 2}, {5, 9, 3}, {5, -3, 0}, {3, 3, 2}, {2, 4, 0}};
    for (const Case& c : cases) {
        GameContext run;
        // Has to stand between creating the context and loading the scene, so that it goes into
        // this run's preferences and is there when GameManager starts.
        engine::PlayerPrefs::SetInt("LevelManager", c.stored);
        options.levels = c.levels;
        ASSERT_TRUE(run.Load(MakeGameScene(options, ids)));
        EXPECT_EQ(GameManager::Instance()->levelManager, c.shown) << c.levels << " levels, stored " << c.stored;
        EXPECT_TRUE(run.log().Contains("is not one of the", LogLevel::Warning));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelManager"), c.stored) << "the stored value waits for a completion";
    }
}

TEST_F(Flow, AStoredIndexWithoutAHeadPlaysALevelThatHasOne) {
    // With one head only index 0 is playable, so the stored 2 is refused although the limit here
    // is the heads and not the level objects.
    options.heads = 1;
    engine::PlayerPrefs::SetInt("LevelManager", 2);
    Load();
    EXPECT_EQ(Gm().levelManager, 0);
    EXPECT_EQ(ShownLevel(), 0);
    EXPECT_TRUE(ctx->log().Contains("The stored level index 2 is not one of the 1 level objects with a head",
                                    LogLevel::Warning));
    EXPECT_EQ(Player::Instance()->_Animator.Get(), ctx->Find("Head 1")->GetComponent<engine::Animator>());
}

TEST_F(Flow, AMissingHeadIsReportedAndSkipped) {
    options.heads = 0;
    // Does not use the fixture's Load, which would fail on the very error expected here.
    ASSERT_TRUE(ctx->Load(MakeGameScene(options, ids)));
    EXPECT_TRUE(ctx->log().Contains("there is no head for level index 0", LogLevel::Error));
    EXPECT_FALSE(Player::Instance()->_Animator);
}

TEST_F(Flow, StoredLevelNumbersOutOfRangeAreRefusedOrRaisedAndNeverOverflow) {
    struct Case {
        // Text and not a number, because some cases do not fit an int; it is pasted into the
        // settings file as it stands.
        const char* stored;
        const char* label;
        // The number the completion event reports, which is the level just played and not the next
        // one.
        int completedLevel;
        int storedAfterCompletion;
        // Null means that the run must log no warning at all.
        const char* warning;
    };
    // The highest int cannot be raised, so it is stored again unchanged; one below it can still go
    // up by one. Values that do not fit 32 bits or lie below 1 start again at level 1, and the
    // completion then stores 2.
    const Case cases[] = {
        {"2147483647", "LEVEL 2147483647", 2147483647, 2147483647, "The level number 2147483647 is the highest there is"},
        {"2147483646", "LEVEL 2147483646", 2147483646, 2147483647, nullptr},
        {"18446744073709551615", "LEVEL 1", 1, 2, "holds 18446744073709551615, which is not a 32-bit integer"},
        {"2147483648", "LEVEL 1", 1, 2, "holds 2147483648, which is not a 32-bit integer"},
        {"0", "LEVEL 1", 1, 2, "The stored level number 0 is below 1"},
        {"-2147483648", "LEVEL 1", 1, 2, "The stored level number -2147483648 is below 1"},
    };
    for (const Case& c : cases) {
        const auto dir = testing_support::MakeTempDir("brochette-level-number");
        // Written and closed before the context below opens the directory, so the value is read as
        // one left by an earlier run.
        std::ofstream(dir / "settings.json") << "{\"LevelCounter\": " << c.stored << "}";
        {
            GameContext run(dir);
            ASSERT_TRUE(run.Load(MakeGameScene(options, ids)));
            EXPECT_EQ(run.FindAny("levelNumber")->GetComponent<engine::Text>()->text, c.label) << c.stored;
            // Gives the analytics service time to initialise before the completion is reported.
            run.StepFrames(3);
            GameManager::Instance()->OnLevelCompleted();
            run.StepFrames(1);
            // A second store reads the file afresh, so this checks what is on disk and not the
            // running game's copy. The frame stepped before it lets the save happen.
            EXPECT_EQ(engine::PlayerPrefsStore(run.engine().prefs().file()).GetInt("LevelCounter"),
                      c.storedAfterCompletion)
                << c.stored;
            if (c.warning) {
                EXPECT_TRUE(run.log().Contains(c.warning, LogLevel::Warning)) << c.stored;
            } else {
                EXPECT_EQ(run.log().Count(LogLevel::Warning), 0u) << c.stored;
            }
            EXPECT_EQ(run.log().Count(LogLevel::Error), 0u) << c.stored << ErrorLines(run.log());
            const auto events = run.OutboxEvents();
            // Has to end the test on an empty list, since back() on one is undefined.
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back()["event"], "level_complete");
            EXPECT_EQ(events.back()["params"]["level"], c.completedLevel) << c.stored;
        }
        // Comes after the inner block, so the context using the directory is already destroyed.
        std::filesystem::remove_all(dir);
    }
}

TEST_F(Flow, TheTapStartsTheLevelAndReportsIt) {
    Load();
    ctx->StepFrames(3);  // the analytics service finishes initialising on a later frame
    ASSERT_TRUE(ctx->Tap("tapToStartButton"));
    EXPECT_TRUE(Gm().isGameStart);
    // The number is the counter shown to the player, which starts at 1, and not the index, which
    // is 0 here.
    EXPECT_TRUE(ctx->log().Contains("Game Started level:- 1", LogLevel::Info));
    EXPECT_FALSE(ctx->Find("mainPagePanel"));
    EXPECT_EQ(ctx->sounds().Count("Button"), 1);
    const auto events = ctx->OutboxEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "level_started");
    EXPECT_EQ(events.back()["params"]["level"], 1);
}

TEST_F(Flow, SlowMotionEndsInRealTime) {
    Load();
    ctx->StepFrames(1);
    // Set to zero so that the moment the default speed is put back can be seen.
    Player::Instance()->speed = 0;
    Gm().DoSlowmotion();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f);
    // At a time scale of 0.05 these frames cover only about 0.03 s of game time, so a timer
    // running on scaled time would still be far from its end in the checks below.
    ctx->StepFrames(38);  // 0.633 s of real time
    EXPECT_EQ(Player::Instance()->speed, 0.0f);
    // 40 frames are 0.667 s, so the speed has to return between 0.633 s and 0.667 s, while the
    // time scale is still slowed.
    ctx->StepFrames(2);
    EXPECT_EQ(Player::Instance()->speed, Player::Instance()->defaultSpeed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    ctx->StepFrames(39);  // 1.3 s in all
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.001f) << "the physics step stays";
}
