// Runs the built game executable headless, as a player's script would drive it.
#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using Result = testing_support::ProgramRun;

Result RunGame(const std::string& arguments) { return testing_support::RunProgram("brochette", arguments); }

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every test gets a temporary directory of its own, made with the fixture and removed in TearDown,
// so the settings, logs and traces of one run cannot reach the next.
struct Headless : ::testing::Test {
    std::filesystem::path dir = testing_support::MakeTempDir("brochette-run");
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Data() { return "--data-dir " + dir.string(); }
    void WriteScript(const std::string& text) { std::ofstream(dir / "script.txt") << text; }
};

}  // namespace

TEST_F(Headless, BadArgumentsGetOneLineAndExitTwo) {
    const char* cases[] = {"--headless --frobnicate", "--headless --until sometime", "--headless --seconds -3",
                           "--headless --screenshot nocolon.png", "--headless --script /no/such/script.txt"};
    // Each case is a separate process. A single newline in the merged output means that neither a
    // second message nor a usage text came along with the error.
    for (const char* args : cases) {
        const Result r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << "\n" << r.output;
    }
}

TEST_F(Headless, AScriptWithABadLineIsABadArgument) {
    // The first line is good and the second is not, so the message has to count lines from 1 and
    // name the one that failed.
    WriteScript("1 tap tapToStartButton\n2 wobble\n");
    const Result r = RunGame("--headless " + Data() + " --script " + (dir / "script.txt").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("script.txt: line 2"), std::string::npos) << r.output;
}

TEST_F(Headless, ASceneThatCannotBeLoadedExitsFour) {
    // The folder "nothing" is not created, so there is no scene to load. The exit code 4 keeps
    // this apart from a bad argument, which gives 2.
    const Result r = RunGame("--headless " + Data() + " --content " + (dir / "nothing").string() + " --seconds 1");
    EXPECT_EQ(r.exitCode, 4) << r.output;
}

TEST_F(Headless, TappingStartBeginsTheFirstLevel) {
    WriteScript("1 tap tapToStartButton\n");
    // The run ends at the start event with 0. The 10 seconds are only a limit: reaching them first
    // would give 3, as TheTimeRunsOutBeforeTheEvent shows.
    const Result r = RunGame("--headless " + Data() + " --script " + (dir / "script.txt").string() + " --log " +
                         (dir / "log.txt").string() + " --trace " + (dir / "trace.jsonl").string() +
                         " --until started --seconds 10");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir / "log.txt");
    EXPECT_NE(log.find("Game Started level:- 1"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    bool hidden = false;
    std::istringstream trace(ReadFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);) {
        const auto j = nlohmann::json::parse(line);
        // The trace holds one JSON object a line. The flag stays set once a line matches, whatever
        // follows it, and a line that is not JSON throws and fails the test.
        hidden = hidden || (j["kind"] == "hidden" && j["name"] == "mainPagePanel");
    }
    EXPECT_TRUE(hidden) << "the main page is hidden";
}

/// Taps to start, runs straight, taps through the eating and continues.
std::string PlayTheFirstLevelScript() {
    std::string script = "1 tap tapToStartButton\n";
    // A hundred taps, a quarter of a second apart: the first at 6.0 and the last at 6.0 + 0.25 *
    // 99 = 30.75, so they are over before the continue button is tapped at 32.
    for (int i = 0; i < 100; ++i) script += std::to_string(6.0 + 0.25 * i) + " tap 540 1200\n";
    return script + "32 tap continueButton\n";
}

TEST_F(Headless, AScriptedRunCompletesTheFirstLevel) {
    WriteScript(PlayTheFirstLevelScript());
    const Result r = RunGame("--headless " + Data() + " --script " + (dir / "script.txt").string() + " --trace " +
                             (dir / "trace.jsonl").string() + " --until completed --seconds 40");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> sounds;
    std::istringstream trace(ReadFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["kind"] == "sound") {
            sounds.push_back(j["name"]);
        }
    }
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "LevelComplete"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "IngredientUnlock"), sounds.end());
    const auto settings = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    // The two settings run one apart. After the first level they are 2 and 1, and the failing test
    // below stores 4 and 3 to begin at the fourth level.
    EXPECT_EQ(settings["LevelCounter"], 2);
    EXPECT_EQ(settings["LevelManager"], 1);
    // The outbox holds the game's own events in order and nothing else of the game's.
    std::vector<std::string> events;
    std::istringstream outbox(ReadFile(dir / "analytics-outbox.jsonl"));
    for (std::string line; std::getline(outbox, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string e = j["event"];
        // rfind from position 0 matches only at the start of the name. Both spellings of "level"
        // are taken, so an extra event under either one would lengthen the list and fail the
        // comparison below.
        if (e == "game_started" || e.rfind("level", 0) == 0 || e.rfind("Level", 0) == 0) {
            events.push_back(e);
            if (j.contains("params") && j["params"].contains("level")) {
                EXPECT_EQ(j["params"]["level"], 1);
            }
        }
    }
    // Comparing whole lists catches a missing event, a repeated one and a wrong order alike.
    EXPECT_EQ(events, (std::vector<std::string>{"game_started", "level_started", "level_complete"}));
}

TEST_F(Headless, SteeringIntoAHoleFailsTheLevel) {
    // The fourth level has a hole on the left early on.
    std::ofstream(dir / "settings.json") << R"({"LevelManager": 3, "LevelCounter": 4})";
    // The stored settings above select the level. The axis goes to -1 at 5 seconds and no later
    // line sets it back, so the steering is held to the left.
    WriteScript("1 tap tapToStartButton\n5 axis Horizontal -1\n");
    const Result r = RunGame("--headless " + Data() + " --script " + (dir / "script.txt").string() + " --log " +
                             (dir / "log.txt").string() + " --trace " + (dir / "trace.jsonl").string() +
                             " --until failed --seconds 30");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadFile(dir / "log.txt").find("Game fail level:- 4"), std::string::npos);
    // The trace is searched as plain text here, so both checks depend on "kind" standing directly
    // before "name" with no spaces between them.
    const std::string trace = ReadFile(dir / "trace.jsonl");
    EXPECT_NE(trace.find(R"("kind":"shown","name":"levelFailPanel")"), std::string::npos);
    EXPECT_NE(trace.find(R"("kind":"sound","name":"GameOver")"), std::string::npos);
    const auto settings = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    EXPECT_EQ(settings["LevelCounter"], 4) << "a failed level stores nothing";
}

TEST_F(Headless, TheTimeRunsOutBeforeTheEvent) {
    // Without a script or the automatic player nobody taps start, so no level can be completed
    // within the 2 seconds.
    const Result r = RunGame("--headless " + Data() + " --until completed --seconds 2");
    EXPECT_EQ(r.exitCode, 3) << r.output;
}
