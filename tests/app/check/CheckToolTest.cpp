// Runs the built brochette-check as CI does: the lines it prints and its exit codes.
#include "CheckFixture.h"
#include "engine/core/ContentFile.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>


namespace {

using check_test::ContentFolder;
using check_test::SceneIds;

// The -1 matches none of the exit codes 0, 1 and 2 that the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string output;
    std::string lastLine;
};

ToolRun RunCheck(const std::string& arguments) {
    const testing_support::ProgramRun run = testing_support::RunProgram("brochette-check", arguments);
    return {run.exitCode, run.output, run.LastLine()};
}

TEST(CheckTool, BadArgumentsExitTwo) {
    // A folder that does not exist, two arguments, and an unknown option.
    for (const char* args : {"/no/such/folder", "one two", "--frobnicate"}) {
        const ToolRun r = RunCheck(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    }
}

TEST(CheckTool, AWholeSceneExitsZeroWithTheSummaryLast) {
    ContentFolder folder;
    SceneIds ids;
    folder.WriteScene(check_test::WholeScene(folder, ids));
    // The folder has to stay alive until the program has finished reading it.
    const ToolRun r = RunCheck(folder.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, r.lastLine + "\n") << "only the summary is printed";
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(r.lastLine.rfind("3 levels, ", 0), 0u) << r.output;
}

TEST(CheckTool, ABrokenRuleExitsOneWithItsLineBeforeTheSummary) {
    ContentFolder folder;
    SceneIds ids;
    game_test::SceneFile s = check_test::WholeScene(folder, ids);
    s.Fields(ids.cheese, "Ingredient")["ZPose"] = -0.1;
    folder.WriteScene(s);
    const ToolRun r = RunCheck(folder.path().string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Position 0 makes the finding the very first output. The fixture is otherwise whole, so this
    // one changed field accounts for the "1 broken" below.
    EXPECT_EQ(r.output.find("Levels/Level 2/Cheese: Ingredient.ZPose is -0.1; it must be positive\n"), 0u) << r.output;
    EXPECT_EQ(r.lastLine.rfind("3 levels, ", 0), 0u) << r.output;
    EXPECT_NE(r.lastLine.find("1 broken"), std::string::npos) << r.output;
}

TEST(CheckTool, TheBuiltInContentIsTheDefault) {
    if (!std::filesystem::exists(engine::BuiltInContentDir() / "scenes/main.json"))
        GTEST_SKIP() << "the scene content/scenes/main.json has not been generated yet";
    const ToolRun r = RunCheck("");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Leaves the number of levels open, unlike the fixture tests, which know there are 3.
    EXPECT_NE(r.lastLine.find(" levels, "), std::string::npos) << r.output;
}

}  // namespace
