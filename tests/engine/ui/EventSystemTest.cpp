/*
 * Drives presses, releases and typed text through a UI canvas and checks which object receives
 * them. The fixture builds the canvas, an event system with its input module, and a recorder
 * object. A pushed press or release is handled during one stepped frame: a ray cast picks the
 * topmost graphic, and the event goes up from there to a handler such as a button, which runs its
 * bound calls on the recorder. The tests compare the recorded call strings, so a recorder used for
 * several taps has to be cleared in between.
 */
#include "UiFixture.h"

#include "engine/input/InputSystem.h"

using namespace engine;
using ui_test::CallRecorder;
using ui_test::UiFixture;

namespace {

/// Hears presses and releases that reach its object.
class PressRecorder : public Component, public PointerDownHandler, public PointerUpHandler {
    ENGINE_COMPONENT(PressRecorder, "Test.PressRecorder", Component)
public:
    void OnPointerDown(const PointerEventData& e) override { events.push_back(fmt::format("down {} {}", e.position.x, e.position.y)); }
    void OnPointerUp(const PointerEventData& e) override { events.push_back(fmt::format("up {} {}", e.position.x, e.position.y)); }
    // One entry per event in order of arrival with its position, so a single comparison covers
    // order, count and place.
    std::vector<std::string> events;
};

// The base is constructed first, so ctx exists when the input reference is bound. The pointers
// stay null until SetUp has run.
struct Pointer : UiFixture {
    InputSystem& input;
    Canvas* canvas = nullptr;
    CallRecorder* recorder = nullptr;

    Pointer() : input(ctx.engine().AddSubsystem<InputSystem>()) {}

    void SetUp() override {
        canvas = MakeCanvas();
        GameObject* events = ctx.Create("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        recorder = ctx.Create("Recorder")->AddComponent<CallRecorder>();
    }

    /// A 200 x 200 button at `anchored` whose click calls Ping on the recorder.
    Button* MakeButton(const std::string& name, Component& parent, Vector2 anchored = {0, 0}) {
        // The image gives the button an area that can be hit, so the button is added to the
        // image's own object.
        Image* image = MakeImage(name, parent, anchored, {200, 200});
        auto* button = image->gameObject().AddComponent<Button>();
        // Target, method name and an empty argument; the recorder notes this call as "Ping()".
        button->onClick.push_back({&recorder->gameObject(), "Ping", {}});
        return button;
    }

    // A miss gives a null graphic, turned into a word here so that hits and misses compare as
    // plain strings.
    std::string HitName(Vector2 at) const {
        const Graphic* g = ui.Raycast(at);
        return g ? g->name() : "nothing";
    }

    void Press(Vector2 at) {
        // The pushed event takes effect in the frame stepped after it, so a tap needs two frames,
        // one for each half.
        input.PushPointerDown(at.x, at.y);
        ctx.StepFrames(1);
    }
    void Release(Vector2 at) {
        input.PushPointerUp(at.x, at.y);
        ctx.StepFrames(1);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    // The middle of the 1080 x 1920 canvas, where a centred element with anchored position {0, 0}
    // lies.
    static constexpr Vector2 CENTRE{540, 960};
};

}  // namespace

TEST_F(Pointer, TheTopmostGraphicInDrawingOrderTakesTheHit) {
    // Squares around one centre with half sizes 200, 50, 150 and 100, so growing offsets leave
    // them one by one: 120 is past Front's 100 but within Middle's 150.
    Image* back = MakeImage("Back", *canvas, {0, 0}, {400, 400});
    MakeImage("BackChild", *back, {0, 0}, {100, 100});
    Image* middle = MakeImage("Middle", *canvas, {0, 0}, {300, 300});
    Image* front = MakeImage("Front", *canvas, {0, 0}, {200, 200});

    EXPECT_EQ(HitName(CENTRE), "Front");
    EXPECT_EQ(HitName(CENTRE + Vector2(120, 0)), "Middle");  // outside Front, inside Middle
    EXPECT_EQ(HitName(CENTRE + Vector2(180, 180)), "Back");
    EXPECT_EQ(HitName(CENTRE + Vector2(201, 0)), "nothing");

    front->gameObject().SetActive(false);
    EXPECT_EQ(HitName(CENTRE), "Middle");
    middle->raycastTarget = false;
    // A child is drawn after its parent, so BackChild wins over Back once Front is inactive and
    // Middle takes no hits.
    EXPECT_EQ(HitName(CENTRE), "BackChild");
    back->gameObject().transform().SetLocalScale({0, 0, 0});  // a panel shrunk away holds nothing
    EXPECT_EQ(HitName(CENTRE), "nothing");
    back->gameObject().transform().SetLocalScale({1, 1, 1});
    // With raycastTarget on again, only the disabled component keeps Middle from being hit; Front
    // is still inactive.
    middle->SetEnabled(false);
    middle->raycastTarget = true;
    EXPECT_EQ(HitName(CENTRE), "BackChild");

    // A later canvas draws over an earlier one unless its sort order puts it below.
    Canvas* overlay = MakeCanvas("Overlay");
    MakeImage("OverlayCover", *overlay, {0, 0}, {1080, 1920});
    EXPECT_EQ(HitName(CENTRE), "OverlayCover");
    overlay->sortingOrder = -1;
    EXPECT_EQ(HitName(CENTRE), "BackChild");
    overlay->sortingOrder = 1;
    overlay->GetComponent<GraphicRaycaster>()->SetEnabled(false);  // drawn on top but not hit
    EXPECT_EQ(HitName(CENTRE), "BackChild");
}

TEST_F(Pointer, AClickIsAPressAndAReleaseOnTheSameButton) {
    Button* button = MakeButton("Button", *canvas);
    MakeImage("Label", *button, {0, 0}, {150, 50});  // hits on the label reach the button above it

    struct Case {
        const char* what;
        Vector2 press;
        Vector2 release;
        size_t clicks;
    };
    // The edge point is 90 from the centre on both axes: inside the button's half size of 100,
    // outside the label's 75 x 25, so the button's own image is hit.
    const Case cases[] = {
        {"tap on the label", CENTRE, CENTRE, 1},
        {"tap on the button's edge", CENTRE + Vector2(90, -90), CENTRE + Vector2(90, -90), 1},
        {"pressed on it, released off it", CENTRE, CENTRE + Vector2(400, 0), 0},
        {"pressed off it, released on it", CENTRE + Vector2(400, 0), CENTRE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one recorder, so a click left from the case before would be counted
        // again.
        recorder->calls.clear();
        Press(c.press);
        Release(c.release);
        EXPECT_EQ(recorder->calls.size(), c.clicks);
    }

    // A button that is not interactable still covers what lies below it.
    Button* cover = MakeButton("Cover", *canvas);
    // Cover's click calls Ping as well, so an empty list shows that neither it nor the button
    // beneath was clicked.
    cover->interactable = false;
    recorder->calls.clear();
    Tap(CENTRE);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(Pointer, ButtonFromASceneCallsTheBoundMethodWithItsArgument) {
    const char* scene = R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                                 {"type": "GraphicRaycaster"}]},
      {"id": 2, "name": "SoundOff", "parent": 1, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [160, 160]}}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [
          {"target": 4, "method": "SetFlag", "argument": false},
          {"target": 4, "method": "Ping"}]}}]},
      {"id": 3, "name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]},
      {"id": 4, "name": "AudioManager", "components": [{"type": "Test.CallRecorder"}]}
    ]})";
    ASSERT_TRUE(ctx.engine().LoadSceneJson(scene));
    auto* audio = GameObject::Find("AudioManager")->GetComponent<CallRecorder>();
    // SoundOff has no anchored position, so it sits at the centre, 80 units to each side, under
    // this tap.
    Tap(CENTRE);
    // The calls run in the order listed in the scene.
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"SetFlag(false)", "Ping()"}));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(Pointer, BrokenCallsAreLoggedAndTheOthersStillRun) {
    struct Case {
        const char* what;
        PersistentCall call;
        const char* error;
    };
    const Case cases[] = {
        {"a method name with no method", {&recorder->gameObject(), "Pong", {}}, "No method named Pong on Recorder"},
        {"an argument of the wrong type", {&recorder->gameObject(), "SetFlag", std::string("on")}, "SetFlag"},
        {"no target object", {nullptr, "Ping", {}}, "no target object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* button = MakeButton(std::string("Button ") + c.what, *canvas);
        // The broken call goes in front of the working Ping, so a recorded Ping shows that the
        // failure did not end the list.
        button->onClick.insert(button->onClick.begin(), c.call);
        recorder->calls.clear();
        ctx.log().Clear();
        Tap(CENTRE);
        EXPECT_TRUE(ctx.log().Contains(c.error, LogLevel::Error));
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"Ping()"});
        // The next case puts its button in the same place; hiding this one leaves a single button
        // there.
        button->gameObject().SetActive(false);
    }
}

TEST_F(Pointer, PressAndReleaseGoToTheHandlerThatHeardThePress) {
    RectTransform* area = MakeRect("HoldArea", *canvas, {0, 0}, {300, 300});
    auto* presses = area->gameObject().AddComponent<PressRecorder>();
    // HoldArea has no graphic of its own, so this child takes the hit and the press goes up to the
    // parent's recorder.
    Image* surface = MakeImage("Surface", *area, {0, 0}, {300, 300});
    surface->color = Color::Clear();  // hidden areas are hit all the same

    Press(CENTRE);
    Release(CENTRE + Vector2(500, 500));  // released far outside
    Press(CENTRE + Vector2(0, 400));       // outside: nobody hears it
    Release(CENTRE);
    // The second press and release leave no entry: a release over the area is not reported when
    // the press began elsewhere.
    EXPECT_EQ(presses->events, (std::vector<std::string>{"down 540 960", "up 1040 1460"}));
}

TEST_F(Pointer, AFocusedInputFieldTakesTypedText) {
    Image* box = MakeImage("Password", *canvas, {0, 300}, {600, 100});
    auto* field = box->gameObject().AddComponent<InputField>();
    Text* shown = MakeRect("Shown", *box, {0, 0}, {580, 90})->gameObject().AddComponent<Text>();
    field->textComponent = shown;
    EventSystem* events = EventSystem::current();
    ASSERT_TRUE(events);

    events->InsertText("lost");  // nothing focused yet
    // The box is 100 high around y = 1260, so this tap lands on it, while the later one at y = 460
    // misses.
    Tap(CENTRE + Vector2(0, 300));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(events->wantsTextInput());
    events->InsertText("d\xC3\xA9");  // "dé"
    EXPECT_EQ(field->text(), "d\xC3\xA9");
    events->DeleteBackward();  // removes the whole two-byte "é"
    events->InsertText("mo");
    EXPECT_EQ(field->text(), "dmo");
    EXPECT_EQ(shown->text, "dmo");

    Tap(CENTRE - Vector2(0, 500));  // a press elsewhere takes the focus away
    EXPECT_FALSE(field->isFocused());
    events->InsertText("x");
    // Setting the text from code updates the shown text without focus.
    field->SetText("");
    EXPECT_EQ(shown->text, "");
}
