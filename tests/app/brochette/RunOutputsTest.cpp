// The runner's command line against outputs that cannot be written, numbers that are not game
// times, outputs that would write one file, and --until with a level count.
#include "TextFile.h"

#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using brochette_test::ReadTextFile;
using Result = testing_support::ProgramRun;

Result RunGame(const std::string& arguments) { return testing_support::RunProgram("brochette", arguments); }

// Counts lines, not occurrences: a line that holds the text twice adds one.
size_t LinesWith(const std::string& text, const std::string& part) {
    size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos) ++count;
    return count;
}

// Keeps all the files of a test in one temporary directory. TappingRun writes its script afresh on
// each call, so it can be used repeatedly in a loop.
struct RunOutputs : ::testing::Test {
    std::filesystem::path dir = testing_support::MakeTempDir("brochette-outputs");
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string In(const std::string& name) const { return (dir / name).string(); }
    /// A headless run of the real scene that taps to start, so that every output has something to write.
    std::string TappingRun() const {
        std::ofstream(dir / "script.txt") << "0.5 tap tapToStartButton\n";
        return "--headless --data-dir " + dir.string() + " --script " + In("script.txt");
    }
};

// Covers two moments of failure. /dev/full can be opened but refuses every write for lack of
// space, while a path through a missing folder already fails at opening.
TEST_F(RunOutputs, AnOutputThatCannotBeWrittenGetsOneLineWithItsReasonAndExitsFive) {
    struct Case {
        std::string arguments;
        std::string file;
        std::string line;
    };
    const std::string missing = In("no/such/folder/trace.jsonl");
    const Case cases[] = {
        {"--log /dev/full", "/dev/full", "brochette: the log file /dev/full cannot be written: No space left on device"},
        {"--trace /dev/full", "/dev/full", "brochette: the trace file /dev/full cannot be written: No space left on device"},
        {"--record /dev/full", "/dev/full", "brochette: the record file /dev/full cannot be written: No space left on device"},
        {"--screenshot 1:/dev/full", "/dev/full", "[error] Cannot write the picture /dev/full: No space left on device"},
        {"--trace " + missing, missing, "brochette: the trace file " + missing + " cannot be written: No such file or directory"},
    };
    for (const Case& c : cases) {
        const Result r = RunGame(TappingRun() + " --seconds 3 " + c.arguments);
        EXPECT_EQ(r.exitCode, 5) << c.arguments << "\n" << r.output;
        // The two counts work together. The first wants the exact line once; the second wants the
        // file named on one line only, so a further report of the same failure in other words
        // would fail.
        EXPECT_EQ(LinesWith(r.output, c.line), 1u) << c.arguments << "\n" << r.output;
        EXPECT_EQ(LinesWith(r.output, c.file), 1u) << "one line for the one failure\n" << r.output;
    }
}

TEST_F(RunOutputs, AScreenshotThatCannotBeWrittenIsNotTraced) {
    // The first picture fails at second 1 and the second is due at second 2. Its absence shows
    // that the run stopped instead of carrying on to the end.
    const Result r = RunGame(TappingRun() + " --seconds 3 --screenshot 1:/dev/full --screenshot 2:" + In("shot.png") +
                             " --trace " + In("trace.jsonl"));
    EXPECT_EQ(r.exitCode, 5) << r.output;
    const std::string trace = ReadTextFile(dir / "trace.jsonl");
    // An empty trace would pass the next check without proving anything.
    EXPECT_NE(trace, "");
    EXPECT_EQ(trace.find(R"("kind":"screenshot")"), std::string::npos) << trace;
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png")) << "the run ends in the frame of the failure";
}

TEST_F(RunOutputs, AWrittenScreenshotIsTraced) {
    const Result r = RunGame(TappingRun() + " --seconds 2 --screenshot 1:" + In("shot.png") + " --trace " + In("trace.jsonl"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A file that was merely created, or that holds little more than a header, would not reach
    // this size.
    EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 1000u);
    // The picture asked for at second 1 is traced at frame 60, so a headless second has 60 frames.
    // The text is matched exactly and depends on the keys being in alphabetical order: file,
    // frame, kind.
    EXPECT_NE(ReadTextFile(dir / "trace.jsonl").find(R"({"file":")" + In("shot.png") + R"(","frame":60,"kind":"screenshot")"),
              std::string::npos);
}

// More pictures of one moment than a standard library sorts by insertion: an unstable sort of
// them by time took them in an order of the library's own.
TEST_F(RunOutputs, ScreenshotsOfOneMomentAreTakenAndTracedInTheOrderGiven) {
    // The run is short and the pictures small because seventeen of them are written. Seventeen is
    // one more than the sixteen elements that libstdc++ sorts by insertion alone.
    std::string arguments = " --seconds 0.05 --size 54x96 --trace " + In("trace.jsonl");
    std::vector<std::string> given;
    for (int i = 0; i < 17; ++i) {
        given.push_back(In("shot" + std::to_string(i) + ".png"));
        arguments += " --screenshot 0:" + given.back();
    }
    const Result r = RunGame(TappingRun() + arguments);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> traced;
    std::istringstream lines(ReadTextFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (const nlohmann::json j = nlohmann::json::parse(line, nullptr, false); j.value("kind", "") == "screenshot")
            traced.push_back(j.value("file", ""));
    // Equal lists mean that each picture was traced once, in the order of the command line.
    EXPECT_EQ(traced, given);
}

TEST_F(RunOutputs, NumbersThatAreNotGameTimesAreBadArguments) {
    // The number must take up the whole text, so 2s and 1.5x are refused although they begin with
    // digits. 1e999 is beyond the range of a double and counts as no game time, just like inf.
    const char* cases[] = {
        "--seconds nan",          "--seconds inf",           "--seconds -inf",         "--seconds -3",
        "--seconds 0",            "--seconds 1e999",         "--seconds 2s",           "--seconds ''",
        "--screenshot nan:a.png", "--screenshot inf:a.png",  "--screenshot -1:a.png",  "--screenshot 1e999:a.png",
        "--screenshot :a.png",    "--screenshot 1.5x:a.png", "--screenshot ' 1:a.png'",
    };
    for (const char* arguments : cases) {
        const Result r = RunGame("--headless --data-dir " + dir.string() + " " + arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << arguments << "\n" << r.output;
    }
}

// Outputs are compared by the file they reach and not by how the path is spelt: sub/../out.txt and
// ./out.txt both lead to out.txt, and link.txt leads to target.txt.
TEST_F(RunOutputs, TwoOutputsNamingOneFileAreABadArgument) {
    std::filesystem::create_directory(dir / "sub");
    std::ofstream(dir / "target.txt") << "kept\n";
    // The target exists beforehand with known content, so the last case can tell whether a refused
    // run has already emptied it.
    std::filesystem::create_symlink(dir / "target.txt", dir / "link.txt");
    const std::string cases[] = {
        "--log " + In("out.txt") + " --trace " + In("out.txt"),
        "--trace " + In("out.txt") + " --record " + In("sub/../out.txt"),
        "--log " + In("out.txt") + " --screenshot 1:" + In("./out.txt"),
        "--screenshot 1:" + In("out.txt") + " --screenshot 2:" + In("out.txt"),
        "--record " + In("link.txt") + " --log " + In("target.txt"),
    };
    for (const std::string& arguments : cases) {
        const Result r = RunGame("--headless --data-dir " + dir.string() + " --seconds 1 " + arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << arguments << "\n" << r.output;
        // The refusal has to come before any output is opened, because opening one for writing
        // would create out.txt or cut target.txt short.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.txt")) << arguments;
        EXPECT_EQ(ReadTextFile(dir / "target.txt"), "kept\n") << arguments;
    }
}

TEST_F(RunOutputs, UntilWithALevelCountEndsAtTheEventOfTheLastLevel) {
    struct Case {
        const char* until;
        int levels;
        int exitCode;
        const char* lastEvent;  // the last level event in the log
        size_t levelsEnded;
    };
    // In the second row the run ends as level 2 starts, so only one level has ended. In the third
    // the level count is reached without a failure, so the awaited event never comes and the exit
    // code is 3.
    const Case cases[] = {
        {"completed", 2, 0, "Game complete level:- 2", 2},
        {"started", 2, 0, "Game Started level:- 2", 1},
        {"failed", 1, 3, "Game complete level:- 1", 1},  // the automatic player wins the first level
    };
    for (const Case& c : cases) {
        const std::string log = In(std::string(c.until) + ".log");
        // Each row has a data directory named after its event. A shared one would carry stored
        // progress over, and the later rows would not begin at level 1.
        const Result r = RunGame("--headless --autoplay --data-dir " + In(c.until) + " --log " + log + " --until " +
                                 c.until + " --levels " + std::to_string(c.levels));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.until << "\n" << r.output;
        std::string lastEvent;
        std::istringstream lines(ReadTextFile(log));
        // Each match replaces the one before, so what remains is the last level event in the log.
        // Finding the expected event anywhere in it would not show that the run stopped there.
        for (std::string line; std::getline(lines, line);)
            if (line.find(" level:- ") != std::string::npos) lastEvent = line;
        EXPECT_NE(lastEvent.find(c.lastEvent), std::string::npos) << c.until << ": " << lastEvent;
        // The levels are counted in the program's printed output, apart from the log, so a level
        // that ended without being reported is noticed as well.
        EXPECT_EQ(LinesWith(r.output, ": complete, order"), c.levelsEnded) << c.until << "\n" << r.output;
    }
}

}  // namespace
