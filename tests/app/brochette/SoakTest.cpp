// A short soak: the automatic player plays thirty levels in a row in one process, through the
// game's own buttons and scene reloads, without an error line, and the stored progress counts
// every level played. (The long soak of 500 levels, with its memory figures, is a README command.)
#include "TextFile.h"

#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

namespace {

using brochette_test::ReadTextFile;

testing_support::ProgramRun RunGame(const std::string& arguments) { return testing_support::RunProgram("brochette", arguments); }

constexpr int LEVELS = 30;
/// The level objects of the scene, and the index the walk goes back to after the last one.
constexpr int LEVEL_OBJECTS = 20;
constexpr int FIRST_REPEATED = 2;

TEST(Soak, ThirtyLevelsInARowInOneProcess) {
    const std::filesystem::path data = testing_support::MakeTempDir("brochette-soak");
    const auto r = RunGame("--headless --autoplay --levels " + std::to_string(LEVELS) + " --data-dir " + data.string() +
                           " --log " + (data / "log.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::istringstream out(r.output);
    const std::regex levelLine(R"(level (\d+): complete, .*)");
    int next = 1;
    for (std::string line; std::getline(out, line);) {
        std::smatch m;
        if (std::regex_match(line, m, levelLine)) {
            EXPECT_EQ(std::stoi(m[1]), next++) << line;
        }
    }
    EXPECT_EQ(next, LEVELS + 1) << r.output;
    const std::string last = r.LastLine();
    EXPECT_EQ(last.rfind(std::to_string(LEVELS) + " levels: " + std::to_string(LEVELS) + " complete, 0 failed; memory", 0), 0u)
        << last;

    const std::string log = ReadTextFile(data / "log.txt");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 2000);
    const auto settings = nlohmann::json::parse(ReadTextFile(data / "settings.json"));
    EXPECT_EQ(settings["LevelCounter"], LEVELS + 1);
    EXPECT_EQ(settings["LevelManager"], FIRST_REPEATED + (LEVELS - FIRST_REPEATED) % (LEVEL_OBJECTS - FIRST_REPEATED));
    std::filesystem::remove_all(data);
}

}  // namespace

TEST(Soak, TimeRunningOutBeforeTheLevelsArePlayedExitsThree) {
    const std::filesystem::path data = testing_support::MakeTempDir("brochette-short");
    const auto r = RunGame("--headless --autoplay --levels 2 --seconds 5 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 3) << r.output;
    std::filesystem::remove_all(data);
}
