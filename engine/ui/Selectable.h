// Selectable: the base of the controls a pointer works (Button, Slider, InputField). The engine
// draws no state transitions (tints, sprite swaps) and has no key or pad navigation between
// controls; `transition` and `navigation` record that choice, so scenes and code can state it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class Transition {
    None = 0,
};

enum class NavigationMode {
    None = 0,
};

class Selectable : public Component {
    ENGINE_COMPONENT(Selectable, "Selectable", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// A control that is not interactable still stops pointer hits but does nothing with them.
    bool interactable = true;
    Transition transition = Transition::None;
    NavigationMode navigation = NavigationMode::None;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
