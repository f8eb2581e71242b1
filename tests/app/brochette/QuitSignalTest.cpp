// A run ended from outside, as a system ends an app (SIGTERM, SIGINT, SIGHUP), stops as a
// closed window does: at the end of a frame, with the quit notice and the settings written.
#include "TextFile.h"

#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

/// The events of a kind that the analytics outbox has recorded so far (whole lines only).
int EventsIn(const std::filesystem::path& outbox, const std::string& name) {
    std::istringstream lines(brochette_test::ReadTextFile(outbox));
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        count += event.is_object() && event.value("event", "") == name;
    }
    return count;
}

}  // namespace

TEST(QuitSignals, EndAHeadlessRunCleanlyWithItsSettingsStored) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const auto dir = testing_support::MakeTempDir("brochette-signal");
        const auto outbox = dir / "analytics-outbox.jsonl";
        // The sound switched off, then the level under way when the signal comes.
        std::ofstream(dir / "script.txt") << "1 tap soundOnButton\n2 tap tapToStartButton\n";
        const auto run = testing_support::RunProgramUntilSignalled(
            "brochette", "--headless --seconds 600 --script " + (dir / "script.txt").string() + " --data-dir " + dir.string(),
            signal, [&] { return EventsIn(outbox, "level_started") >= 1; }, 600);
        EXPECT_EQ(run.endedBySignal, 0) << strsignal(signal) << "\n" << run.output;
        EXPECT_EQ(run.exitCode, 128 + signal) << strsignal(signal) << "\n" << run.output;
        EXPECT_EQ(EventsIn(outbox, "level_started"), 1) << strsignal(signal);
        const auto settings = nlohmann::json::parse(brochette_test::ReadTextFile(dir / "settings.json"), nullptr, false);
        ASSERT_TRUE(settings.is_object()) << strsignal(signal) << "\n" << run.output;
        EXPECT_EQ(settings.value("IsPlayMusic", 1), 0) << strsignal(signal);
        std::filesystem::remove_all(dir);
    }
}
