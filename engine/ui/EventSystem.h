// EventSystem: sends the pointer to the UI. Each frame, with a StandaloneInputModule next to
// it, it reads the pointer from Input and hit-tests it against the raycast-target graphics of
// the active canvases that carry a GraphicRaycaster, in drawing order: the topmost graphic, the
// last drawn, takes the hit. A press goes to the pointer-down handlers at the graphic hit or
// above it, and selects the control there (an InputField then takes typed text); the release
// goes to the pointer-up handlers that heard the press, wherever the pointer is then; a click
// is a press and a release on the same click handler (a Button). A press that reaches a handler
// is the UI's: no joystick takes it.
//
// StandaloneInputModule: marks the EventSystem that reads the pointer from Input.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

#include <string_view>

namespace engine {

class InputField;
struct PointerState;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, "EventSystem", Component)
public:
    /// The EventSystem of the current engine (the first one enabled, while it stays enabled), or nullptr.
    static EventSystem* current();

    /// The selected control's object (the control last pressed), or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    /// The selected InputField while it is interactable, or nullptr.
    InputField* focusedInputField() const;
    /// Whether typed text has somewhere to go (the window may then open an on-screen keyboard).
    bool wantsTextInput() const { return focusedInputField() != nullptr; }
    /// Text typed by the user (UTF-8), for the focused InputField.
    void InsertText(std::string_view typed);
    /// The user's delete-backward key, for the focused InputField.
    void DeleteBackward();
    /// Whether a press at `screenPoint` would reach a pointer-down or click handler.
    bool TakesPress(const Vector2& screenPoint) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(const PointerState& pointer);
    void Press(const PointerEventData& event);
    void Release(const PointerEventData& event);

    Ref<GameObject> pressed_;         // the object whose pointer-down handlers heard the press
    Ref<GameObject> clickCandidate_;  // the click handler's object under the press
    Ref<GameObject> selected_;
    bool warnedNoModule_ = false;
};

class StandaloneInputModule : public Component {
    ENGINE_COMPONENT(StandaloneInputModule, "StandaloneInputModule", Component)
};

}  // namespace engine
