/*
 * Routes pointer presses and releases to handler components, and typed text to the selected input
 * field. Update runs only for the current EventSystem with an enabled input module; it gathers the
 * pointer state and passes it to Press and Release. Press remembers the objects it found, and
 * Release uses them to deliver pointer-up and to decide whether a click took place. The selection
 * made by a press lasts beyond the release and decides which field receives text.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {

namespace {

// The cast finds any component that implements the interface, whatever its class; destroyed and
// disabled ones do not count.
template <class Handler>
Handler* AsHandler(Component& c) {
    return c.IsAlive() && c.isActiveAndEnabled() ? dynamic_cast<Handler*>(&c) : nullptr;
}

/// The first object from `start` up through its parents with an enabled component of type Handler.
template <class Handler>
GameObject* FindHandlerObject(GameObject* start) {
    // A null `start` finds nothing, so a missed hit test can be passed straight in.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (AsHandler<Handler>(*c)) return &t->gameObject();
    return nullptr;
}

/// Calls `deliver` on every enabled Handler of `object`; handlers may add or destroy components.
template <class Handler, class Deliver>
void DeliverTo(GameObject* object, Deliver&& deliver) {
    if (!object) return;
    // Listeners are gathered before any is called, because a handler may change the component list
    // being walked. Each is checked again before its turn, so one destroyed or disabled by an
    // earlier handler is skipped.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object->components())
        if (AsHandler<Handler>(*c)) listeners.emplace_back(c.get());
    for (const Ref<Component>& ref : listeners)
        if (Component* c = ref.Get())
            if (Handler* h = AsHandler<Handler>(*c)) deliver(*h);
}

GameObject* HitObject(const Vector2& screenPoint) {
    const UiSystem* ui = UiSystem::Find();
    Graphic* hit = ui ? ui->Raycast(screenPoint) : nullptr;
    return hit ? &hit->gameObject() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    const UiSystem* ui = UiSystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->ClaimCurrentEventSystem(*this);
    // The test reaches whichever EventSystem is current when a press comes.
    if (auto* input = Engine::Current().GetSubsystem<InputSystem>())
        input->SetPressTakenTest([](Vector2 point) {
            const EventSystem* system = current();
            return system && system->TakesPress(point);
        });
}

bool EventSystem::TakesPress(const Vector2& screenPoint) const {
    const StandaloneInputModule* module = GetComponent<StandaloneInputModule>();
    if (!module || !module->enabled()) return false;
    GameObject* hit = HitObject(screenPoint);
    return FindHandlerObject<PointerDownHandler>(hit) || FindHandlerObject<PointerClickHandler>(hit);
}

void EventSystem::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->ReleaseCurrentEventSystem(*this);
}

void EventSystem::Update() {
    // With several EventSystems enabled only the current one reads the pointer, so no press is
    // delivered twice.
    if (current() != this) return;
    const StandaloneInputModule* module = GetComponent<StandaloneInputModule>();
    if (!module || !module->enabled()) {
        if (!warnedNoModule_)
            Log::Warning(fmt::format("{}: the EventSystem has no StandaloneInputModule; the UI gets no pointer.", name()));
        warnedNoModule_ = true;
        return;
    }
    PointerState pointer;
    pointer.down = Input::GetPointerDown();
    pointer.up = Input::GetPointerUp();
    pointer.position = Input::pointerPosition();
    pointer.pressPosition = Input::pressPosition();
    ProcessPointer(pointer);
}

// The press goes first, so a tap that goes down and up within one frame still clicks. It is tested
// where it began, as the pointer may have moved since.
void EventSystem::ProcessPointer(const PointerState& pointer) {
    if (pointer.down) Press({pointer.pressPosition});
    if (pointer.up) Release({pointer.position});
}

void EventSystem::Press(const PointerEventData& event) {
    GameObject* hit = HitObject(event.position);
    // A press on nothing selectable clears the selection, which also takes focus from an input
    // field. All three references are set before the handlers run.
    selected_ = FindHandlerObject<Selectable>(hit);
    clickCandidate_ = FindHandlerObject<PointerClickHandler>(hit);
    GameObject* pressed = FindHandlerObject<PointerDownHandler>(hit);
    // Without a press handler the release still goes back to the object the press would click.
    pressed_ = pressed ? pressed : clickCandidate_.Get();
    DeliverTo<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Release(const PointerEventData& event) {
    GameObject* pressed = pressed_.Get();
    GameObject* candidate = clickCandidate_.Get();
    // Cleared before any handler runs, so another release without a new press has nothing to
    // deliver.
    pressed_ = nullptr;
    clickCandidate_ = nullptr;
    DeliverTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Handler objects are compared, not graphics: pressing one child graphic of a button and
    // releasing on another still clicks it.
    if (!candidate || FindHandlerObject<PointerClickHandler>(HitObject(event.position)) != candidate) return;
    DeliverTo<PointerClickHandler>(candidate, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
}

// Interactability is checked at each call, so a field that stops being interactable takes no text
// although it stays selected.
InputField* EventSystem::focusedInputField() const {
    GameObject* selected = selected_.Get();
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsInteractable() ? field : nullptr;
}

void EventSystem::InsertText(std::string_view typed) {
    if (InputField* field = focusedInputField()) field->AppendText(typed);
}

void EventSystem::DeleteBackward() {
    if (InputField* field = focusedInputField()) field->DeleteBackward();
}

}  // namespace engine
