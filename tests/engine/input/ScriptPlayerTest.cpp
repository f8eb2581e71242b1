/*
 * Checks how ScriptPlayer turns a parsed script into input, frame by frame. The fixture's
 * StepFrames lets the player hand in the commands that are due and then runs one frame, after
 * which the tests read the result from Input. Time advances by 1/60 s a frame at normal time
 * scale, so a command at 0.5 s takes effect on the 30th frame after Play. The last tests push
 * events without a script, or ask for input with no InputSystem present.
 */
#include "InputFixture.h"

#include <vector>

using namespace engine;
using input_test::InputFixture;

namespace {

// down and up hold for the single frame in which the press or release is applied; held is the
// state at the end of that frame.
struct FrameState {
    bool down, held, up;
    bool operator==(const FrameState&) const = default;
};

// GoogleTest prints a failed comparison with this operator. It finds it through the argument's
// type, so the operator has to stay in the namespace of FrameState.
std::ostream& operator<<(std::ostream& o, const FrameState& s) {
    return o << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

FrameState Now() { return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()}; }

}  // namespace

TEST_F(InputFixture, TapGoesDownOnItsFrameAndUpOnTheNext) {
    Play("0.5 tap 100 200\n");
    StepFrames(29);
    EXPECT_EQ(Now(), (FrameState{false, false, false}));
    StepFrames(1);
    EXPECT_EQ(frame(), 30);
    EXPECT_EQ(Now(), (FrameState{true, true, false})) << "0.5 s is reached at frame 30";
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));
    EXPECT_FALSE(player->finished()) << "the release is still to come";
    StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{false, false, true}));
    StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{false, false, false}));
    EXPECT_TRUE(player->finished());
}

TEST_F(InputFixture, PressIsHeldAndDraggedUntilTheRelease) {
    Play("0.1 down 10 10\n0.2 move 50 60\n0.3 up\n");
    struct Expect {
        long long frame;
        FrameState state;
        Vector2 position;
    };
    // Frames are the script times multiplied by 60: 0.1 s is frame 6, 0.2 s frame 12 and 0.3 s
    // frame 18. The rows have to ascend, since the loop steps by the difference to the current
    // frame.
    const Expect expected[] = {
        {6, {true, true, false}, {10, 10}},   {7, {false, true, false}, {10, 10}},
        {12, {false, true, false}, {50, 60}}, {18, {false, false, true}, {50, 60}},
        {19, {false, false, false}, {50, 60}},
    };
    for (const Expect& e : expected) {
        StepFrames(static_cast<int>(e.frame - frame()));
        EXPECT_EQ(Now(), e.state) << "frame " << e.frame;
        EXPECT_EQ(Input::pointerPosition(), e.position) << "frame " << e.frame;
    }
    EXPECT_EQ(Input::pressPosition(), Vector2(10, 10));
}

// All three commands are due at once, but a tap takes two frames: the first uses frames 1 and 2,
// the second 3 and 4, and the up comes on frame 5. With nothing held by then, it only moves the
// pointer to (3, 3).
TEST_F(InputFixture, ACommandAfterATapWaitsForItsRelease) {
    Play("0 tap 1 1\n0 tap 2 2\n0 up 3 3\n");
    const FrameState expected[] = {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}};
    for (const FrameState& e : expected) {
        StepFrames(1);
        EXPECT_EQ(Now(), e) << "frame " << frame();
    }
    EXPECT_EQ(Input::pressPosition(), Vector2(2, 2)) << "the second tap is a press of its own";
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerUp()) << "the release with nothing held changes nothing";
    EXPECT_EQ(Input::pointerPosition(), Vector2(3, 3));
}

TEST_F(InputFixture, ScriptTimesAreGameSecondsCountedFromWhenItStartsPlaying) {
    StepFrames(10);
    Play("0.0 tap 1 1\n0.25 tap 2 2\n");
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    // 0.25 s is 15 frames after the start at frame 10, and one of them has already run.
    StepFrames(14);
    EXPECT_TRUE(Input::GetPointerDown()) << "0.25 s after the start, 25 frames in all";
    EXPECT_EQ(Input::pointerPosition(), Vector2(2, 2));
    // Play replaces the player, so the release the old one still owes has to run first.
    StepFrames(1);  // its release

    ctx.engine().time().timeScale = 0.5f;
    Play("0.25 tap 3 3\n");
    // At half scale a frame adds 1/120 s of game time, so 0.25 s takes 30 frames; after 29 the tap
    // is still ahead.
    StepFrames(29);
    EXPECT_NE(Input::pointerPosition(), Vector2(3, 3)) << "half a second of real time is a quarter of game time";
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(3, 3));
}

TEST_F(InputFixture, ANamedTapLandsWhereTheFinderSaysOrOnNothing) {
    // The player asks this function for the point of a named tap. nullopt means there is nothing
    // to tap, which gives a warning and no press.
    Play("0 tap startButton\n0.1 tap missingButton\n", [](const std::string& name) -> std::optional<Vector2> {
        if (name == "startButton") return Vector2(540, 300);
        return std::nullopt;
    });
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(540, 300));
    Simulate(0.2);
    EXPECT_TRUE(ctx.log().Contains("Script: tap missingButton: there is no active object of that name.", LogLevel::Warning));
    EXPECT_EQ(Input::pressPosition(), Vector2(540, 300)) << "a tap on nothing presses nothing";
    EXPECT_TRUE(player->finished());
}

TEST_F(InputFixture, KeysByNameInAnyLetterCase) {
    // 0.05 s is frame 3, so the key is held without an edge on frame 2. SPACE releases what Space
    // pressed.
    Play("0 key down Space\n0.05 key up SPACE\n");
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
}

TEST_F(InputFixture, ScriptedInputReachesObserversAsTheWindowsDoes) {
    std::vector<InputEvent::Kind> seen;
    input.AddObserver([&](const InputEvent& e) { seen.push_back(e.kind); });
    // All four commands are due on the first frame. The up without a point still shows as a move
    // followed by the release, which makes five events.
    Play("0 down 5 5\n0 key down Left\n0 axis Horizontal 0.5\n0 up\n");
    StepFrames(1);
    using K = InputEvent::Kind;
    EXPECT_EQ(seen, (std::vector<K>{K::PointerDown, K::KeyDown, K::Axis, K::PointerMove, K::PointerUp}))
        << "a recorder sees a script's run as it would a player's";
}

TEST_F(InputFixture, WindowEventsApplyAtTheNextFrameInOrder) {
    input.PushPointerDown(10, 20);
    EXPECT_FALSE(Input::GetPointer()) << "nothing changes between frames";
    StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{true, true, false}));
    input.PushPointerMove(30, 40);
    input.PushPointerUp(50, 60);
    input.PushPointerDown(70, 80);  // a second press in the frame of the release
    input.PushPointerUp(70, 80);
    // The frame applies all four queued events. The pointer ends up released, so held is false,
    // while down and up are both set; the press position is that of the second press.
    StepFrames(1);
    EXPECT_EQ(Now(), (FrameState{true, false, true})) << "a press and a release within one frame show both";
    EXPECT_EQ(Input::pointerPosition(), Vector2(70, 80));
    EXPECT_EQ(Input::pressPosition(), Vector2(70, 80));
}

// This engine is given no InputSystem. The queries answer false and 0, and two different ones
// still log a single error.
TEST(InputWithoutSystem, AnswersNothingAndReportsOnce) {
    testing_support::TestContext ctx;
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ctx.log().Contains("the engine has no InputSystem", LogLevel::Error));
}
