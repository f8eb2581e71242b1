/*
 * Checks the text form of input scripts: Parse turns lines of time, command and arguments into a
 * command list sorted by time, and Format writes that list back as text. A line that cannot be
 * read fails the whole parse, and the error names the source and the line.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

using namespace engine;

// The line for 0.5 s stands after the one for 2 s in the text but comes out as commands[0].
// Comments and blank lines give no command, so five remain. A tap with two numbers is a Tap at a
// point; with a word it is a TapNamed.
TEST(InputScript, ReadsEveryCommandInTimeOrder) {
    std::string error;
    auto script = InputScript::Parse("# start\n2 tap tapToStartButton\n0.5 tap 540 300  # the joystick\n"
                                   "3 down 10 20\n3.25 up\n4 axis Horizontal -0.5\n\n",
                                   "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 5u);
    EXPECT_EQ(script->commands[0].kind, InputCommand::Kind::Tap);
    EXPECT_EQ(script->commands[0].point, engine::Vector2(540, 300));
    EXPECT_EQ(script->commands[1].kind, InputCommand::Kind::TapNamed);
    EXPECT_EQ(script->commands[1].name, "tapToStartButton");
    EXPECT_EQ(script->commands[3].kind, InputCommand::Kind::Up);
    EXPECT_EQ(script->commands[4].value, -0.5f);
}

// Times are compared for equality, so Format has to write enough digits to restore the same
// double, as for 0.016666666666666666.
TEST(InputScript, FormatsWhatItReadsBackExactly) {
    std::string error;
    auto script = InputScript::Parse("0.1 tap 1 2\n0.016666666666666666 axis Horizontal 0.3333\n7 tap x\n", "s", error);
    ASSERT_TRUE(script);
    auto again = InputScript::Parse(script->Format(), "again", error);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->commands.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again->commands[i].time, script->commands[i].time);
        EXPECT_EQ(again->commands[i].value, script->commands[i].value);
        EXPECT_EQ(again->commands[i].point, script->commands[i].point);
    }
}

TEST(InputScript, ABadLineIsNamed) {
    const std::pair<const char*, int> cases[] = {
        {"1 jump", 1}, {"1 tap\n", 1}, {"0 tap 1 2\n2 axis Horizontal 3", 2}, {"x tap 1 2", 1}, {"-1 up", 1},
        {"1 down 5", 1}, {"1 up now", 1}, {"1 tap 1 2 3", 1}, {"1 key down", 1}};
    for (auto [text, line] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", error)) << text;
        EXPECT_NE(error.find("s.txt: line " + std::to_string(line)), std::string::npos) << error;
    }
}

TEST(InputScript, ReadsTheCommandsOfRecordedRuns) {
    std::string error;
    auto script = InputScript::Parse("1 move 5 6\n2 up 7.5 8\n3 key down Left Shift\n4 key up D \n", "r.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 4u);
    EXPECT_EQ(script->commands[0].kind, InputCommand::Kind::Move);
    EXPECT_EQ(script->commands[0].point, engine::Vector2(5, 6));
    EXPECT_EQ(script->commands[1].kind, InputCommand::Kind::Up);
    // A release may carry a point or go without one; hasPoint tells the two apart.
    EXPECT_TRUE(script->commands[1].hasPoint);
    EXPECT_EQ(script->commands[1].point, engine::Vector2(7.5f, 8));
    EXPECT_EQ(script->commands[2].name, "Left Shift") << "a key's name is the rest of its line";
    EXPECT_TRUE(script->commands[2].pressed);
    EXPECT_EQ(script->commands[3].name, "D");
    EXPECT_FALSE(script->commands[3].pressed);
    // The blank after D in the source is gone, as it is not part of the key's name.
    EXPECT_EQ(script->Format(), "1 move 5 6\n2 up 7.5 8\n3 key down Left Shift\n4 key up D\n");

    // Half a point is refused, even for up, where the whole point may be left out.
    const char* bad[] = {"1 move 5", "1 up 5", "1 key sideways Left", "1 key down", "1 key"};
    for (const char* text : bad) EXPECT_FALSE(InputScript::Parse(text, "r.txt", error)) << text;
}
