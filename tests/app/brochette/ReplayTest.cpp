// Recorded runs played back by a fresh process: the same trace, byte for byte, and the same
// stored settings at the end.
#include "TextFile.h"

#include "support/RunProgram.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using brochette_test::ReadTextFile;

testing_support::ProgramRun RunGame(const std::string& arguments) { return testing_support::RunProgram("brochette", arguments); }

// The recording and the playback each have a data directory of their own. With a shared one, the
// second run would start from the settings the first had stored and overwrite its trace.
struct Replay : ::testing::Test {
    std::filesystem::path recorded = testing_support::MakeTempDir("brochette-recorded");
    std::filesystem::path replayed = testing_support::MakeTempDir("brochette-replayed");
    void TearDown() override {
        std::filesystem::remove_all(recorded);
        std::filesystem::remove_all(replayed);
    }
    // Every piece of the command line starts with a space, so that the tests can append them to
    // one another in any order.
    static std::string Run(const std::filesystem::path& data) {
        return " --headless --data-dir " + data.string() + " --trace " + (data / "trace.jsonl").string();
    }
    std::string Record() const { return " --record " + (recorded / "run.txt").string(); }
    std::string PlayBack() const { return " --replay " + (recorded / "run.txt").string(); }

    // The checks for empty text matter: two runs that both wrote nothing would otherwise compare
    // as equal and pass.
    void ExpectTheSameRun() const {
        const std::string trace = ReadTextFile(recorded / "trace.jsonl");
        EXPECT_NE(trace, "");
        EXPECT_EQ(trace, ReadTextFile(replayed / "trace.jsonl")) << "the trace, byte for byte";
        const std::string settings = ReadTextFile(recorded / "settings.json");
        EXPECT_NE(settings, "");
        EXPECT_EQ(settings, ReadTextFile(replayed / "settings.json"));
    }
};

TEST_F(Replay, AnAutoplayedRunOfTwoLevelsPlaysBackExactly) {
    const auto first = RunGame(Run(recorded) + " --autoplay --levels 2" + Record());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The playback is not given --autoplay, so the steering can only come from the recording. The
    // level count is repeated so that both runs end at the same point.
    const auto again = RunGame(Run(replayed) + " --levels 2" + PlayBack());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    ExpectTheSameRun();
    // The counter stands at 1 for the first level, so two completed levels bring it to 3.
    EXPECT_NE(ReadTextFile(recorded / "settings.json").find("\"LevelCounter\": 3"), std::string::npos);
    EXPECT_NE(ReadTextFile(recorded / "run.txt").find("axis Horizontal"), std::string::npos) << "the steering is recorded";
}

TEST_F(Replay, EveryKindOfScriptedInputIsRecordedAndPlaysBackExactly) {
    std::ofstream(recorded / "script.txt") << "0.5 tap soundOnButton\n1 tap tapToStartButton\n1.5 tap nothingOfThatName\n"
                                              "2 down 100 200\n2.25 move 300 400\n2.5 up\n3 key down Left\n3.5 key up Left\n"
                                              "6 axis Horizontal -0.4\n7 axis Horizontal 0.75\n8 tap 540 1200\n";
    // The script mixes taps by name and by place, a drag, a key and the axis. Both runs get the
    // same 12 seconds, since traces of different lengths could not be equal.
    const auto first = RunGame(Run(recorded) + " --seconds 12 --script " + (recorded / "script.txt").string() + Record());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto again = RunGame(Run(replayed) + " --seconds 12" + PlayBack());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    ExpectTheSameRun();
    const std::string recording = ReadTextFile(recorded / "run.txt");
    // The commands are looked for without their times. The script's "up" names no place, but the
    // recording gives it the last one, 300 400, from the move before it.
    for (const char* command : {" down 100 200", " move 300 400", " up 300 400", " key down Left", " key up Left", " axis Horizontal -0.4"})
        EXPECT_NE(recording.find(command), std::string::npos) << command << "\n" << recording;
    EXPECT_EQ(recording.find("nothingOfThatName"), std::string::npos) << "a tap on nothing hands in no input";
}

TEST_F(Replay, ReplayAndScriptTogetherAreABadArgument) {
    // The file exists and holds a valid line, so the refusal can only come from giving both
    // options, even though they name the same file.
    std::ofstream(recorded / "run.txt") << "1 up\n";
    const auto r = RunGame(Run(recorded) + PlayBack() + " --script " + (recorded / "run.txt").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace
