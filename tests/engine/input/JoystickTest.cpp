/*
 * Checks how the Horizontal and Vertical axes get their values from an on-screen Joystick,
 * scripted axis values and the keyboard. A drag on the stick goes before a scripted value and
 * before the keys, and without an active Joystick the axes read zero. Input arrives through a
 * played script or straight through the InputSystem, and the results are read from Input and from
 * the handle's local position, which follows the axes scaled by the radius.
 */
#include "InputFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Joystick.h"

#include <fmt/format.h>

using namespace engine;
using input_test::InputFixture;

namespace {

class JoystickFixture : public InputFixture {
protected:
    JoystickFixture() {
        GameObject* go = ctx.Create("Joystick");
        handle = &ctx.Create("Handle")->transform();
        handle->SetParent(&go->transform(), false);
        // The depth of 5 lets the drag test see that moving the handle changes x and y but leaves
        // z alone.
        handle->SetLocalPosition({0, 0, 5});
        joystick = go->AddComponent<Joystick>();
        joystick->center = {500, 400};
        // With a radius of 100, an axis value is the offset in pixels divided by 100.
        joystick->radius = 100;
        joystick->handle = handle;
    }

    static Vector2 Axes() { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }

    Joystick* joystick;
    Transform* handle;
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

}  // namespace

// The offset counts from the centre, not from the press: pressed at (540, 420) and dragged to
// (600, 400) it is (100, 0), so the axes are (1, 0). A press 150 pixels out does not take hold of
// the stick, even when the drag then enters the radius.
TEST_F(JoystickFixture, DragGivesTheOffsetOverTheRadiusAtMostOne) {
    struct Case {
        const char* what;
        Vector2 press, drag, axes;
    };
    // A drag of (300, 300) is cut to length 1 with its direction kept, which leaves about 0.707 on
    // each axis.
    const float d = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"half right", {500, 400}, {550, 400}, {0.5f, 0}},
        {"down left inside", {500, 400}, {470, 360}, {-0.3f, -0.4f}},
        {"beyond the radius", {500, 400}, {900, 400}, {1, 0}},
        {"beyond on a diagonal", {500, 400}, {800, 700}, {d, d}},
        {"pressed off centre", {540, 420}, {600, 400}, {1, 0}},
        {"pressed outside the radius", {650, 400}, {550, 400}, {0, 0}},
    };
    // The cases share one engine. Each runs 0.7 s, past its release at 0.5 s, so the next one
    // starts with the stick at rest.
    for (const Case& c : cases) {
        Play(fmt::format("0 down {} {}\n0.1 move {} {}\n0.5 up\n", c.press.x, c.press.y, c.drag.x, c.drag.y));
        Simulate(0.2);
        ExpectNear(Axes(), c.axes, c.what);
        ExpectNear({Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")}, c.axes, c.what);
        ExpectNear(Vector2(handle->localPosition()), c.axes * 100.0f, c.what);
        EXPECT_EQ(handle->localPosition().z, 5.0f) << c.what;
        Simulate(0.5);
        ExpectNear(Axes(), {0, 0}, std::string(c.what) + ", released");
        ExpectNear(Vector2(handle->localPosition()), {0, 0}, std::string(c.what) + ", released");
    }
}

TEST_F(JoystickFixture, InactiveJoystickGivesZero) {
    // The axis line may stand last because the script is sorted by time. It sets a Vertical value
    // that shows once the drag no longer holds the stick.
    Play("0 down 500 400\n0.1 move 600 400\n0 axis Vertical 0.5\n");
    Simulate(0.2);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    joystick->gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(Axes(), Vector2(0, 0));
    EXPECT_EQ(Vector2(handle->localPosition()), Vector2(0, 0)) << "the handle rests while hidden";
    joystick->gameObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Axes(), Vector2(0, 0.5f)) << "the held pointer does not grab a stick that was shown after the press";
}

TEST_F(JoystickFixture, NoJoystickGivesZero) {
    Destroy(&joystick->gameObject());
    // Neither a scripted axis nor a key gets through once the Joystick is gone.
    Play("0 axis Horizontal 1\n0 key down Right\n");
    StepFrames(2);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(JoystickFixture, ScriptedAxisIsHeldUntilChangedAndADragOverridesIt) {
    // The drag at 1.0 s reaches 30 pixels right of the centre, so it reads 0.3 in place of the
    // scripted 1 until the release at 1.5 s.
    Play("0.1 axis Horizontal -0.25\n0.5 axis Horizontal 1\n1.0 down 500 400\n1.0 move 530 400\n1.5 up\n");
    Simulate(0.1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    EXPECT_EQ(Vector2(handle->localPosition()), Vector2(-25, 0)) << "shown as if the stick were held there";
    Simulate(0.3);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    Simulate(0.1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Simulate(0.5);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-6f);
    Simulate(0.5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "after the release the scripted value shows again";
}

TEST_F(JoystickFixture, ArrowKeysAndADAreAFallbackForHorizontal) {
    struct Case {
        std::vector<const char*> keys;
        float raw;
    };
    // Letter case does not matter, opposite keys cancel out, and Up moves neither axis.
    const Case cases[] = {
        {{"Right"}, 1}, {{"D"}, 1}, {{"Left"}, -1}, {{"a"}, -1}, {{"A", "D"}, 0}, {{"Up"}, 0},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys) input.SetKey(k, true);
        StepFrames(1);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.raw) << c.keys.front();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
        for (const char* k : c.keys) input.SetKey(k, false);
        // Half a second is enough for the eased value to return to zero at 3 units per second, so
        // no case starts from the one before.
        StepFrames(30);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << c.keys.front();
    }
}

// A frame moves the value by 3 / 60 = 0.05: ten frames give 0.5, and thirty would give 1.5 but
// stop at 1. On reversal the value drops to 0 and takes its first step the same frame.
TEST_F(JoystickFixture, KeyboardAxisEasesInAndOut) {
    input.SetKey("Right", true);
    StepFrames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f) << "3 units per second";
    StepFrames(20);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    input.SetKey("Right", false);
    input.SetKey("Left", true);
    StepFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f) << "reversing starts from the centre";
    input.SetKey("Left", false);
    StepFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
}

TEST_F(JoystickFixture, DragOverridesTheKeys) {
    input.SetKey("Left", true);
    input.PushPointerDown(500, 400);
    input.PushPointerMove(550, 400);
    StepFrames(1);
    // The held Left key alone would give -1.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
}

TEST_F(JoystickFixture, UnknownAxisWarnsOnce) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    // The two getters share one warning for the same name.
    EXPECT_EQ(ctx.log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(ctx.log().Contains("There is no input axis named Jump.", LogLevel::Warning));
}
