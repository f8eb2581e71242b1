// A floating stick on a canvas beside a button: the stick is grabbed wherever the thumb lands
// in its area, the button keeps its presses, and the stick fades out after the release.
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/ui/JoystickFade.h"

using namespace engine;
using ui_test::CallRecorder;
using ui_test::UiFixture;

namespace {

struct FloatingStick : UiFixture {
    InputSystem& input;
    CallRecorder* recorder = nullptr;
    Joystick* stick = nullptr;
    Image* base = nullptr;
    Image* knob = nullptr;

    FloatingStick() : input(ctx.engine().AddSubsystem<InputSystem>()) {}

    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        GameObject* events = ctx.Create("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        recorder = ctx.Create("Recorder")->AddComponent<CallRecorder>();
        // The stick rests at (540, 360); it takes presses in the lower two thirds.
        base = MakeImage("Stick", *canvas, {0, -600}, {360, 360});
        base->color.a = 0.5f;
        knob = MakeImage("Knob", *base, {0, 0}, {170, 170});
        stick = base->gameObject().AddComponent<Joystick>();
        stick->center = {540, 360};
        stick->radius = 180;
        stick->handle = &knob->transform();
        stick->floating = true;
        stick->area = {0, 0, 1, 2.0f / 3.0f};
        stick->fadeSeconds = 0.25f;
        base->gameObject().AddComponent<JoystickFade>();
        // A button in the stick's area, bottom right.
        Image* button = MakeImage("Pause", *canvas, {400, -800}, {200, 200});
        button->gameObject().AddComponent<Button>()->onClick.push_back({&recorder->gameObject(), "Ping", {}});
        ctx.StepFrames(1);
    }

    /// Presses at `at`, drags by `drag` and returns the axis while held.
    float Drag(Vector2 at, Vector2 drag) {
        input.PushPointerDown(at.x, at.y);
        input.PushPointerMove(at.x + drag.x, at.y + drag.y);
        ctx.StepFrames(1);
        return Input::GetAxis("Horizontal");
    }
    void Release() {
        const Vector2 at = Input::pointerPosition();
        input.PushPointerUp(at.x, at.y);
        ctx.StepFrames(1);
    }
};

}  // namespace

TEST_F(FloatingStick, APressAnywhereInItsAreaSteersTheSame) {
    const Vector2 places[] = {{540, 360}, {150, 1200}, {900, 640}};
    for (const Vector2 at : places) {
        const std::string where = fmt::format("pressed at {} {}", at.x, at.y);
        EXPECT_NEAR(Drag(at, {90, 30}), 0.5f, 1e-5f) << where;
        EXPECT_NEAR(Input::GetAxis("Vertical"), 30.0f / 180.0f, 1e-5f) << where;
        ui_test::ExpectNear(ui_test::WorldXY(*base), at);
        ui_test::ExpectNear(ui_test::WorldXY(*knob), at + Vector2(90, 30));
        input.PushPointerMove(at.x - 400, at.y);
        ctx.StepFrames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f) << where << ", dragged past the radius";
        Release();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << where << ", released";
        ctx.Simulate(0.5);
    }
}

TEST_F(FloatingStick, ItsAreaIsAPartOfAScreenOfAnyShape) {
    struct Case {
        Vector2 screen, press;
        bool steers;
    };
    const Case cases[] = {
        {{1440, 1920}, {1400, 300}, true},   // the right edge of a tablet's wider screen
        {{1080, 2340}, {540, 1500}, true},   // below two thirds of a taller screen
        {{1080, 2340}, {540, 1600}, false},  // above them
    };
    for (const Case& c : cases) {
        input.SetScreenSize(c.screen);
        EXPECT_EQ(Drag(c.press, {90, 0}) != 0, c.steers)
            << fmt::format("pressed at {} {} on {} x {}", c.press.x, c.press.y, c.screen.x, c.screen.y);
        Release();
        ctx.Simulate(0.5);
    }
}

TEST_F(FloatingStick, APressOnAButtonIsTheButtons) {
    EXPECT_EQ(Drag({940, 160}, {90, 0}), 0.0f) << "the stick does not take a press on the button";
    ui_test::ExpectNear(ui_test::WorldXY(*base), {540, 360});
    Release();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Ping()"});
}

TEST_F(FloatingStick, APressAboveItsAreaDoesNotSteer) {
    EXPECT_EQ(Drag({540, 1300}, {90, 0}), 0.0f);
    ui_test::ExpectNear(ui_test::WorldXY(*base), {540, 360});
}

TEST_F(FloatingStick, ItFadesOutAfterTheRelease) {
    EXPECT_EQ(base->color.a, 0.5f) << "shown where it rests until the first press";
    Drag({300, 500}, {50, 0});
    EXPECT_EQ(base->color.a, 0.5f);
    EXPECT_EQ(knob->color.a, 1.0f);
    Release();
    ctx.StepFrames(6);  // 7 frames of 1/60 s after the release, of a quarter second's fade
    EXPECT_NEAR(stick->opacity(), 1.0f - 7.0f / 15.0f, 1e-4f);
    EXPECT_NEAR(knob->color.a, stick->opacity(), 1e-4f);
    EXPECT_NEAR(base->color.a, 0.5f * stick->opacity(), 1e-4f);
    ctx.StepFrames(9);
    EXPECT_EQ(stick->opacity(), 0.0f);
    EXPECT_EQ(knob->color.a, 0.0f) << "gone a quarter second after the release";
    Drag({700, 900}, {0, 0});
    EXPECT_EQ(knob->color.a, 1.0f) << "back at full where the next press lands";
}
