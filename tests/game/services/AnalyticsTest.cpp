/*
 * Runs the analytics service inside a loaded game scene and checks which events reach the outbox,
 * how often and under what names. A test loads the scene, steps frames so that initialisation can
 * finish, triggers game actions or calls the service directly, and then reads the outbox back. The
 * order matters, because an event raised before initialisation is dropped and options or settings
 * have to be in place before the load.
 */
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/services/FacebookAnalytics.h"

#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::LogLevel;

namespace {

struct Analytics : ::testing::Test {
    FixtureIds ids;
    // Held by pointer so that a test can swap in a context built with other options before it
    // calls Load.
    std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
    void Load() { ASSERT_TRUE(ctx->Load(MakeGameScene({}, ids))); }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : ctx->OutboxEvents()) out.push_back(e["event"]);
        return out;
    }
    // Counts exact name matches in a fresh read of the outbox, so a call made after more frames
    // sees the new events too.
    int Count(const std::string& event) {
        auto all = Events();
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }
};

}  // namespace

TEST_F(Analytics, InitialisesOnceAndSendsGameStarted) {
    Load();
    EXPECT_TRUE(ctx->log().Contains("Init Called", LogLevel::Info));
    EXPECT_EQ(Count("game_started"), 0) << "the service finishes initialising on a later frame";
    ctx->StepFrames(2);
    EXPECT_TRUE(ctx->log().Contains("Init Called Successfully", LogLevel::Info));
    EXPECT_EQ(Count("game_started"), 1);
    EXPECT_EQ(Count("attribution_start"), 1);
}

TEST_F(Analytics, AReloadedSceneKeepsTheFirstInstanceOnly) {
    Load();
    ctx->StepFrames(2);
    FacebookAnalytics* first = FacebookAnalytics::instance.Get();
    // Restarting loads the scene again with a second copy of the service in it. If that copy
    // initialised before removing itself, the two counts below would be 2.
    GameManager::Instance()->OnRestartGame();
    ctx->StepFrames(3);
    EXPECT_EQ(FacebookAnalytics::instance.Get(), first) << "it lives across scene loads";
    EXPECT_EQ(engine::FindObjectsOfType<FacebookAnalytics>().size(), 1u) << "the new copy removed itself";
    EXPECT_EQ(Count("game_started"), 1);
    EXPECT_EQ(Count("attribution_start"), 1);
    ctx->Tap("tapToStartButton");
    EXPECT_EQ(Count("level_started"), 1);
}

TEST_F(Analytics, ALevelStartedBeforeInitialisationSendsNothing) {
    Load();
    GameManager::Instance()->OnTapToStart();  // same frame as the load: not initialised yet
    // These frames let initialisation finish, which shows that the early event is not held back
    // and sent late.
    ctx->StepFrames(3);
    EXPECT_EQ(Count("level_started"), 0);
    // Proves that the level did start, so the count of zero is not due to an ignored tap.
    EXPECT_TRUE(ctx->log().Contains("Game Started level:- 1", LogLevel::Info));
}

TEST_F(Analytics, AFailedInitialisationSendsNothingAndIsReported) {
    GameEngineOptions failing;
    failing.analyticsFails = true;
    // The new context is built before the assignment destroys the old one, so both exist for a
    // moment.
    ctx = std::make_unique<GameContext>(std::filesystem::path{}, failing);
    Load();
    ctx->StepFrames(2);
    GameManager::Instance()->OnTapToStart();
    EXPECT_EQ(Count("game_started"), 0);
    EXPECT_EQ(Count("level_started"), 0);
    EXPECT_TRUE(ctx->log().Contains("Failed to initialize", LogLevel::Warning));
}

TEST_F(Analytics, TheLevelOperationsSendTheirOwnNames) {
    Load();
    ctx->StepFrames(2);
    FacebookAnalytics::instance->LogLevelStartedEvent(4);
    FacebookAnalytics::instance->LogLevelCompleteEvent(4);
    FacebookAnalytics::instance->LogLevelFailedEvent(5);
    const auto events = ctx->OutboxEvents();
    // Guards the index below: with fewer than three events the unsigned subtraction would wrap
    // round.
    ASSERT_GE(events.size(), 3u);
    const auto& last = events.back();
    EXPECT_EQ(last["event"], "LevelFailed");
    EXPECT_EQ(last["params"]["LevelNo"], 5);
    EXPECT_EQ(events[events.size() - 3]["event"], "LevelStarted");
}

TEST_F(Analytics, ShowingTheGameAgainRestoresTheTimeScaleDuringSlowMotion) {
    Load();
    ctx->StepFrames(2);
    GameManager::Instance()->DoSlowmotion();
    engine::AppEventsSdk::NotifyGameShown(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::AppEventsSdk::NotifyGameShown(true);
    // The expected scale is plain 1, not whatever slow motion had set before the game was hidden.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Analytics, TheAppTokenSettingWinsOverThePlaceholder) {
    ::setenv("BROCHETTE_ATTRIBUTION_APP_TOKEN", "real-token-1234", 1);
    Load();
    // The variable has to stay set through these frames, since the attribution start is sent in
    // them and not during the load.
    ctx->StepFrames(2);
    ::unsetenv("BROCHETTE_ATTRIBUTION_APP_TOKEN");
    // Starts as false, so a missing attribution event fails the test just as an unmasked one does.
    bool redacted = false;
    for (const auto& e : ctx->OutboxEvents())
        if (e["event"] == "attribution_start") redacted = e.dump().find("re****34") != std::string::npos;
    EXPECT_TRUE(redacted);
    for (const auto& l : ctx->log().lines) EXPECT_EQ(l.text.find("real-token-1234"), std::string::npos);
}
