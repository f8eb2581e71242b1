/*
 * Checks ScriptedInput, a script built by chained calls or read from text, and played by the
 * InputSystem itself through input.Play. The system keeps the script and applies its commands as
 * frames run, so these tests step the context directly and leave the fixture's own player empty.
 * Text lines that cannot be read are logged and skipped, and the rest still plays. While a script
 * plays, events from the window are dropped; without one they wait for the next frame.
 */
#include "InputFixture.h"

#include <fstream>

using namespace engine;
using input_test::InputFixture;

namespace {

// down and up mark the frame of a press or release, while held is what remains at its end; a press
// and release in one frame give true, false, true.
struct FrameState {
    bool down, held, up;
    bool operator==(const FrameState&) const = default;
};

// Lets GoogleTest show the three flags by name when a comparison fails.
std::ostream& operator<<(std::ostream& o, const FrameState& s) {
    return o << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

FrameState Now() { return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()}; }

}  // namespace

TEST_F(InputFixture, TapGoesDownOnItsFrameAndUpOnTheNext) {
    // At 1/60 s a frame, 0.5 s is frame 30; the tap releases by itself on frame 31, with no
    // Release in the script.
    input.Play(ScriptedInput().Tap(0.5, {100, 200}));
    ctx.StepFrames(29);
    EXPECT_EQ(Now(), (FrameState{false, false, false}));
    ctx.StepFrames(1);
    EXPECT_EQ(frame(), 30);
    EXPECT_EQ(Now(), (FrameState{true, true, false})) << "0.5 s is reached at frame 30";
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));
    ctx.StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{false, false, true}));
    ctx.StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{false, false, false}));
    EXPECT_TRUE(input.script()->finished());
}

TEST_F(InputFixture, PressIsHeldAndDraggedUntilTheRelease) {
    input.Play(ScriptedInput().Press(0.1, {10, 10}).Move(0.2, {50, 60}).Release(0.3));
    struct Expect {
        long long frame;
        FrameState state;
        Vector2 position;
    };
    // The press at 0.1 s, the move at 0.2 s and the release at 0.3 s fall on frames 6, 12 and 18.
    // Frames 7 and 19 show that the down and up flags last one frame.
    const Expect expected[] = {
        {6, {true, true, false}, {10, 10}},   {7, {false, true, false}, {10, 10}},
        {12, {false, true, false}, {50, 60}}, {18, {false, false, true}, {50, 60}},
        {19, {false, false, false}, {50, 60}},
    };
    for (const Expect& e : expected) {
        ctx.StepFrames(static_cast<int>(e.frame - frame()));
        EXPECT_EQ(Now(), e.state) << "frame " << e.frame;
        EXPECT_EQ(Input::pointerPosition(), e.position) << "frame " << e.frame;
    }
    // Neither the move nor the release changes where the press began.
    EXPECT_EQ(Input::pressPosition(), Vector2(10, 10));
}

TEST_F(InputFixture, ScriptTimesCountFromWhenItStartsPlaying) {
    ctx.StepFrames(10);
    // Times count from frame 10, where Play is called: the tap at 0.0 shows on frame 11 and the
    // one at 0.25 s on frame 25.
    input.Play(ScriptedInput().Tap(0.0, {1, 1}).Tap(0.25, {2, 2}));
    ctx.StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    ctx.StepFrames(14);
    EXPECT_TRUE(Input::GetPointerDown()) << "0.25 s after the start, 25 frames in all";
    EXPECT_EQ(Input::pointerPosition(), Vector2(2, 2));
}

TEST_F(InputFixture, KeysByNameInAnyLetterCase) {
    // The release at 0.05 s falls on frame 3, which leaves frame 2 with the key held and no edge.
    input.Play(ScriptedInput().Key(0, "Space", true).Key(0.05, "SPACE", false));
    ctx.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    ctx.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    ctx.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
}

TEST_F(InputFixture, TextFormPlaysLikeTheBuilderAndSkipsBadLines) {
    const ScriptedInput script = ScriptedInput::Parse(R"(# a tap and a drag
0.5 tap 540 960
1.0 press 540 300   # on the joystick
1.0 jump
1.5 move 600 300
nonsense
2.0 release
2.0 key Left sideways
2.5 axis Horizontal 0.5
3.0 tap 1 2 3
)", "test.txt");
    EXPECT_EQ(script.commandCount(), 5u);
    EXPECT_TRUE(ctx.log().Contains("Input script test.txt, line 4: cannot read \"1.0 jump\".", LogLevel::Error));
    for (const int line : {6, 8, 10})
        EXPECT_TRUE(ctx.log().Contains("line " + std::to_string(line) + ":", LogLevel::Error)) << line;
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 4u);

    input.Play(script);
    // The tap is due on frame 30, the press on frame 60 and the release on frame 120. The move at
    // 1.5 s comes in between, so the release is seen at (600, 300).
    ctx.StepFrames(30);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(540, 960));
    ctx.StepFrames(30);
    EXPECT_TRUE(Input::GetPointerDown());
    ctx.StepFrames(60);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(600, 300));
}

TEST_F(InputFixture, ScriptFileLoads) {
    const auto dir = testing_support::MakeTempDir("brochette-input");
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before Load opens it.
    std::ofstream(dir / "run.txt") << "0 tap 5 5\n";
    input.Play(ScriptedInput::Load(dir / "run.txt"));
    ctx.StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());

    // A missing file is reported in the log and does not throw, so the test goes on to remove its
    // directory.
    ScriptedInput::Load(dir / "missing.txt");
    EXPECT_TRUE(ctx.log().Contains("missing.txt cannot be read", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

TEST_F(InputFixture, WindowEventsApplyAtTheNextFrameInOrder) {
    input.PushPointerDown(10, 20);
    EXPECT_FALSE(Input::GetPointer()) << "nothing changes between frames";
    ctx.StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{true, true, false}));
    input.PushPointerMove(30, 40);
    input.PushPointerUp(50, 60);
    input.PushPointerDown(70, 80);  // a second press in the frame of the release
    input.PushPointerUp(70, 80);
    // Move, release, press and release are applied in the order they were pushed, so the positions
    // left over are those of the last press.
    ctx.StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{true, false, true})) << "a press and a release within one frame show both";
    EXPECT_EQ(Input::pointerPosition(), Vector2(70, 80));
    EXPECT_EQ(Input::pressPosition(), Vector2(70, 80));
}

TEST_F(InputFixture, WindowEventsAreDroppedWhileAScriptPlays) {
    // The tap is a second away, yet the script already counts as playing on the first frame, so
    // the press and the key pushed below have no effect.
    input.Play(ScriptedInput().Tap(1.0, {1, 1}));
    input.PushPointerDown(10, 20);
    input.SetKey("Left", true);
    ctx.StepFrames(1);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetKey("Left"));
}

TEST(InputWithoutSystem, AnswersNothingAndReportsOnce) {
    // A bare context without the fixture, so no InputSystem is added. Both queries give their
    // empty answer, and the second adds no further error.
    testing_support::TestContext ctx;
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ctx.log().Contains("the engine has no InputSystem", LogLevel::Error));
}
