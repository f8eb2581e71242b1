// A run ended from outside, as a system ends an app (SIGTERM, SIGINT, SIGHUP), stops as a
// closed window does: at the end of a frame, with the quit notice and the progress written.
#include "TextFile.h"

#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstring>
#include <sstream>

namespace {

/// The completed levels the analytics outbox has recorded so far (whole lines only).
int CompletionsIn(const std::filesystem::path& outbox) {
    std::istringstream lines(brochette_test::ReadTextFile(outbox));
    int completions = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        completions += event.is_object() && event.value("event", "") == "level_complete";
    }
    return completions;
}

}  // namespace

TEST(QuitSignals, EndAHeadlessRunCleanlyWithItsProgressStored) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const auto dir = testing_support::MakeTempDir("brochette-signal");
        const auto outbox = dir / "analytics-outbox.jsonl";
        const auto run = testing_support::RunProgramUntilSignalled(
            "brochette", "--headless --autoplay --levels 50 --data-dir " + dir.string(), signal,
            [&] { return CompletionsIn(outbox) >= 1; });
        EXPECT_EQ(run.endedBySignal, 0) << strsignal(signal) << "\n" << run.output;
        EXPECT_EQ(run.exitCode, 128 + signal) << strsignal(signal) << "\n" << run.output;
        const int completed = CompletionsIn(outbox);
        EXPECT_GE(completed, 1) << strsignal(signal);
        const auto settings = nlohmann::json::parse(brochette_test::ReadTextFile(dir / "settings.json"), nullptr, false);
        ASSERT_TRUE(settings.is_object()) << strsignal(signal) << "\n" << run.output;
        EXPECT_EQ(settings.value("LevelCounter", 0), 1 + completed) << strsignal(signal);
        std::filesystem::remove_all(dir);
    }
}
