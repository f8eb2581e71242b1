/*
 * Drives the static app-events and attribution calls against an engine in a TestContext, then
 * judges them by the JSON lines in the outbox file and by the captured log. The analytics
 * subsystem has to be added first, and app events are accepted only after Init and one further
 * frame. The later tests make the outbox unwritable, send numbered level events and mend it, so
 * that the numbers on disk show which events were kept, lost or reordered.
 */
#include "support/PermissionsEnforced.h"
#include "support/TestContext.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/platform/internal/AnalyticsOutbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

using namespace engine;
using testing_support::TestContext;
using Json = nlohmann::json;

namespace {

struct Analytics : ::testing::Test {
    // The default config serves the plain tests; a derived fixture passes its own, because the
    // subsystem takes its config when it is added.
    explicit Analytics(AnalyticsConfig config = {}) {
        RegisterPlatformTypes();
        system = &ctx.engine().AddSubsystem<AnalyticsSystem>(config);
    }

    /// The outbox as it is on disk now, one parsed line each.
    std::vector<Json> Outbox() const {
        // A missing file yields no lines, so tests can treat an outbox that was never written as
        // empty. A line that is not whole JSON makes parse throw, which fails the test.
        std::vector<Json> lines;
        std::ifstream in(ctx.dataDir() / "analytics-outbox.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    std::string OutboxText() const {
        std::ifstream in(ctx.dataDir() / "analytics-outbox.jsonl");
        // The raw text lets a test search the whole file, including fields it does not know about.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Json& line : Outbox()) names.push_back(line["event"]);
        return names;
    }
    /// Initialises the app-events SDK and lets the completion arrive.
    void Initialize() {
        AppEventsSdk::Init([] {});
        // Completion arrives with a frame, never inside Init, so events sent before this step
        // would be refused.
        ctx.StepFrames(1);
        ASSERT_TRUE(AppEventsSdk::IsInitialized());
    }

    TestContext ctx;
    AnalyticsSystem* system = nullptr;
};

struct FailingAnalytics : Analytics {
    FailingAnalytics() : Analytics(AnalyticsConfig{.failInitialization = true}) {}
};

}  // namespace

TEST_F(Analytics, InitialisationCompletesOnALaterFrame) {
    int completions = 0;
    bool initializedInCallback = false;
    AppEventsSdk::Init([&] {
        ++completions;
        // Read inside the callback to prove that the state is already set when the game is told.
        initializedInCallback = AppEventsSdk::IsInitialized();
    });
    EXPECT_EQ(completions, 0) << "never inside Init";
    EXPECT_FALSE(AppEventsSdk::IsInitialized());
    ctx.StepFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(initializedInCallback);
    ctx.StepFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Analytics, EventsBeforeInitialisationCompletesAreRefused) {
    AppEventsSdk::Init([] {});
    AppEventsSdk::LogAppEvent("level_started", std::nullopt, {{"level", 1}});
    AppEventsSdk::ActivateApp();
    // The frame completes the initialisation, which gives a wrongly queued event its chance to
    // appear in the outbox.
    ctx.StepFrames(1);
    EXPECT_TRUE(Outbox().empty()) << "a refused event is not sent later either";
    EXPECT_TRUE(ctx.log().Contains("level_started is dropped", LogLevel::Warning));
}

TEST_F(Analytics, EachEventReachesTheOutboxExactlyOnceAndAtOnce) {
    Initialize();
    std::vector<std::string> observed;
    system->AddObserver([&observed](const AnalyticsLine& line) { observed.push_back(line["event"]); });

    AppEventsSdk::ActivateApp();
    AppEventsSdk::LogAppEvent("game_started");
    // No frame has passed since the two calls, so the lines can only have been written by the
    // calls themselves.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"activate_app", "game_started"}))
        << "each line is on disk as soon as it is sent";
    ctx.Simulate(2);
    AppEventsSdk::LogAppEvent("level_started", std::nullopt, {{"level", 3}});
    AppEventsSdk::LogAppEvent("purchase", 1.5f, {{"item", std::string("skewer")}, {"count", 2}});
    // Extra frames would expose a line that is written a second time; the count below must stay at
    // four.
    ctx.StepFrames(3);

    const std::vector<Json> lines = Outbox();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(observed, EventNames());
    const Json& level = lines[2];
    EXPECT_EQ(level["event"], "level_started");
    EXPECT_EQ(level["params"], Json({{"level", 3}}));
    // An event sent without a value has no such key at all, whereas missing parameters are written
    // as an empty object.
    EXPECT_FALSE(level.contains("value"));
    // Initialize stepped one frame of 1/60 second and Simulate added 2 seconds, so the event is
    // stamped about 2.0167.
    EXPECT_NEAR(level["time"].get<double>(), 2.0 + 1.0 / 60, 1e-3);
    EXPECT_EQ(level["run"], system->runId());
    EXPECT_EQ(lines[3]["params"], Json({{"item", "skewer"}, {"count", 2}}));
    EXPECT_FLOAT_EQ(lines[3]["value"].get<float>(), 1.5f);
    EXPECT_EQ(lines[1]["params"], Json::object());
}

TEST_F(Analytics, TheVisibilityCallbackHearsWhenTheGameIsCoveredAndShown) {
    std::vector<bool> shown;
    AppEventsSdk::Init([] {}, [&shown](bool isGameShown) { shown.push_back(isGameShown); });
    // No frame has been stepped since Init, so the visibility callback works before initialisation
    // completes.
    AppEventsSdk::NotifyGameShown(false);
    AppEventsSdk::NotifyGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(FailingAnalytics, AFailedInitialisationStaysFailed) {
    int completions = 0;
    AppEventsSdk::Init([&completions] { ++completions; });
    ctx.StepFrames(1);
    // The completion callback means that the attempt has ended, not that it succeeded; callers
    // have to ask IsInitialized.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(AppEventsSdk::IsInitialized());

    AppEventsSdk::Init([&completions] { ++completions; });
    ctx.StepFrames(3);
    EXPECT_EQ(completions, 2) << "a second attempt still completes";
    EXPECT_FALSE(AppEventsSdk::IsInitialized());
    AppEventsSdk::LogAppEvent("level_started", std::nullopt, {{"level", 1}});
    EXPECT_TRUE(Outbox().empty());
    // Two attempts failed, yet only the first adds a warning.
    EXPECT_EQ(ctx.log().Count(LogLevel::Warning), 2u) << "the failure once, the dropped event once";
}

TEST_F(Analytics, AttributionStartIsRecordedWithTheTokenRedacted) {
    const std::string token = "k3x9mq2vz7ab";
    CreateGameObject("Attribution")->AddComponent<AttributionHost>();
    AttributionConfig config(token, AttributionEnvironment::Production, true);
    config.logLevel = AttributionLogLevel::Info;
    config.sendInBackground = true;
    // App events are not initialised in this test: the attribution line reaches the outbox without
    // them.
    AttributionSdk::Start(config);
    // The second start must change nothing, hence the single line expected below.
    AttributionSdk::Start(config);

    EXPECT_TRUE(AttributionSdk::started());
    const std::vector<Json> lines = Outbox();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "attribution_start");
    EXPECT_EQ(lines[0]["params"]["app_token"], "k3****ab");
    EXPECT_EQ(lines[0]["params"]["environment"], "production");
    EXPECT_EQ(lines[0]["params"]["send_in_background"], true);
    EXPECT_EQ(OutboxText().find(token), std::string::npos);
    EXPECT_TRUE(ctx.log().Contains("k3****ab", LogLevel::Info));
    // Every captured line is searched, whatever its level, so a token printed in full anywhere
    // fails the test.
    for (const LogLine& line : ctx.log().lines) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_F(Analytics, AttributionNeedsAHostAndAToken) {
    // The token is given but no object carries a host yet, so the host is what the error has to
    // name.
    AttributionSdk::Start(AttributionConfig("k3x9mq2vz7ab", AttributionEnvironment::Sandbox));
    EXPECT_TRUE(ctx.log().Contains("AttributionHost", LogLevel::Error));
    CreateGameObject("Attribution")->AddComponent<AttributionHost>();
    AttributionSdk::Start(AttributionConfig("", AttributionEnvironment::Sandbox));
    EXPECT_TRUE(ctx.log().Contains("app token", LogLevel::Error));
    EXPECT_FALSE(AttributionSdk::started());
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(Analytics, SuppressedAttributionWritesNoLogLine) {
    CreateGameObject("Attribution")->AddComponent<AttributionHost>();
    AttributionConfig config("k3x9mq2vz7ab", AttributionEnvironment::Production, true);
    config.logLevel = AttributionLogLevel::Suppress;
    AttributionSdk::Start(config);
    EXPECT_TRUE(AttributionSdk::started());
    EXPECT_TRUE(ctx.log().lines.empty());
}

TEST_F(Analytics, TheAttributionHostLivesAcrossSceneLoads) {
    Ref<GameObject> host(CreateGameObject("Attribution"));
    host->AddComponent<AttributionHost>();
    // The loaded scene holds no objects, so the host can only be there afterwards if it was
    // carried over.
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": []})"));
    EXPECT_TRUE(host);
}

TEST(AttributionTokens, AreRedactedToTheirEnds) {
    // Eight characters are the shortest token that shows its two-letter ends; with seven, the ends
    // would give away too much of it and only stars remain. The star count is fixed, so it does
    // not reveal the length.
    const std::pair<const char*, const char*> cases[] = {
        {"k3x9mq2vz7ab", "k3****ab"}, {"abcdefgh", "ab****gh"}, {"abcdefg", "****"}, {"", "****"}};
    for (const auto& [token, redacted] : cases)
        EXPECT_EQ(AttributionConfig(token, AttributionEnvironment::Production).RedactedAppToken(), redacted) << token;
}

TEST(AnalyticsWithoutSystem, IsNeverInitialisedAndSaysSoOnce) {
    TestContext ctx;
    AppEventsSdk::Init([] {});
    AppEventsSdk::LogAppEvent("x");
    EXPECT_FALSE(AppEventsSdk::IsInitialized());
    // Both Init and LogAppEvent meet the missing subsystem, but only one error line is written.
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}

namespace {

/// A way the outbox cannot be written, and how it is mended.
struct OutboxBreak {
    const char* what;
    // Has to run before the first event is written: a symlink cannot be created over an existing
    // file, and an existing file stays writable in a read-only folder.
    std::function<void(const std::filesystem::path& dir)> make;
    std::function<void(const std::filesystem::path& dir)> mend;
    // The system's error text, expected word for word inside the warning.
    const char* reason;
};

// The two breaks fail at different points: /dev/full opens normally and refuses the written bytes,
// while the read-only folder refuses to create the file. Keep the full device first, since the cap
// test picks it by index and does not enforce permissions.
const OutboxBreak kBreaks[] = {
    {"a full device",
     [](const auto& dir) { std::filesystem::create_symlink("/dev/full", dir / "analytics-outbox.jsonl"); },
     [](const auto& dir) { std::filesystem::remove(dir / "analytics-outbox.jsonl"); }, "No space left on device"},
    {"a folder that cannot be written",
     [](const auto& dir) { std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec); },
     [](const auto& dir) { std::filesystem::permissions(dir, std::filesystem::perms::owner_all); }, "Permission denied"},
};

/// A fresh engine whose app-events SDK is initialised, sending level events.
struct OutboxRun {
    OutboxRun() {
        RegisterPlatformTypes();
        ctx.engine().AddSubsystem<AnalyticsSystem>();
        AppEventsSdk::Init([] {});
        ctx.StepFrames(1);
    }
    // Sends the levels from `from` to `from + count - 1`, so Send(4, 1) sends level 4 alone.
    void Send(int from, int count) {
        for (int i = from; i < from + count; ++i) AppEventsSdk::LogAppEvent("level_started", std::nullopt, {{"level", i}});
    }
    std::filesystem::path File() const { return ctx.dataDir() / "analytics-outbox.jsonl"; }
    std::vector<int> LevelsOnDisk() const {
        std::vector<int> levels;
        std::ifstream in(File());
        for (std::string line; std::getline(in, line);) levels.push_back(Json::parse(line)["params"]["level"]);
        return levels;
    }
    TestContext ctx;
};

// Both ends are included; an end below the start gives an empty list, as in Range(1, 0).
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

// Root writes into any folder: these tests are held to the permissions as a player would be.

TEST(OutboxFailures, AreReportedOnceAndTheEventsWaitForTheNextOne) {
    testing_support::PermissionsEnforced enforced;
    for (const OutboxBreak& b : kBreaks) {
        OutboxRun run;
        b.make(run.ctx.dataDir());
        run.Send(1, 3);
        // Three events fail but the failure is reported once.
        EXPECT_EQ(run.ctx.log().Count(LogLevel::Warning), 1u) << b.what;
        EXPECT_TRUE(run.ctx.log().Contains(run.File().string() + " cannot be written (" + b.reason + ")", LogLevel::Warning))
            << b.what;
        b.mend(run.ctx.dataDir());
        // The next event triggers the new attempt, and levels 1 to 3 go to disk ahead of it.
        run.Send(4, 1);
        EXPECT_EQ(run.LevelsOnDisk(), Range(1, 4)) << b.what << ": the waiting events first, in order";
        EXPECT_TRUE(run.ctx.log().Contains("is written again", LogLevel::Info)) << b.what;
    }
}

TEST(OutboxFailures, TheWaitingEventsAreWrittenAtQuitOrReportedLost) {
    testing_support::PermissionsEnforced enforced;
    for (const OutboxBreak& b : kBreaks)
        for (const bool mended : {true, false}) {
            OutboxRun run;
            b.make(run.ctx.dataDir());
            run.Send(1, 2);
            if (mended) b.mend(run.ctx.dataDir());
            run.ctx.engine().Quit();
            // Mended only after the quit, too late for the events but needed for reading:
            // /dev/full supplies endless zero bytes, so reading lines from it would never finish.
            if (!mended) b.mend(run.ctx.dataDir());
            EXPECT_EQ(run.LevelsOnDisk(), mended ? Range(1, 2) : Range(1, 0)) << b.what << (mended ? ", mended" : "");
            EXPECT_EQ(run.ctx.log().Contains("2 analytics events could not be written", LogLevel::Warning), !mended)
                << b.what;
        }
}

TEST(OutboxFailures, KeepTheNewestEventsUpToTheirCap) {
    OutboxRun run;
    const int cap = static_cast<int>(internal::AnalyticsOutbox::kMaxWaiting);
    kBreaks[0].make(run.ctx.dataDir());
    run.Send(1, cap + 10);
    kBreaks[0].mend(run.ctx.dataDir());
    // The waiting list holds levels 11 to cap + 10 by now. The new event joins it before the write
    // and pushes out level 11, which leaves exactly cap events from 12 on.
    run.Send(cap + 11, 1);
    EXPECT_EQ(run.LevelsOnDisk(), Range(12, cap + 11)) << "the newest, the one just sent among them";
    EXPECT_TRUE(run.ctx.log().Contains("keeps at most", LogLevel::Warning));
    EXPECT_EQ(run.ctx.log().Count(LogLevel::Warning), 2u) << "the failure and the dropping, once each";
}

TEST(OutboxSize, TheFileKeepsItsNewestEventsWholeAndInOrder) {
    OutboxRun run;
    // About 130 bytes a line: enough events to pass the file's limit several times over.
    run.Send(1, 6000);
    const auto size = std::filesystem::file_size(run.File());
    EXPECT_LE(size, internal::AnalyticsOutbox::kMaxFileBytes);
    // Trimming may not throw away too much either: at least half the limit has to remain in use.
    EXPECT_GE(size, internal::AnalyticsOutbox::kMaxFileBytes / 2);
    const std::vector<int> levels = run.LevelsOnDisk();  // every line parses: none was cut
    ASSERT_FALSE(levels.empty());
    // Where the kept part begins depends on the line lengths, so only its end and the absence of
    // gaps are fixed.
    EXPECT_EQ(levels, Range(levels.front(), 6000)) << "the newest events, none missing between them";
    const auto& lines = run.ctx.log().lines;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text.find("keeps its newest events") != std::string::npos; }),
              1) << "said once";
    EXPECT_FALSE(std::filesystem::exists(run.File().string() + ".tmp"));
}
