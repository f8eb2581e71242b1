// Button: runs its onClick calls when the pointer goes down and comes up on it, while it is
// interactable.
#pragma once

#include "engine/ui/PersistentCall.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button, "Button", Selectable)
public:
    static void Reflect(TypeBuilder& t);

    std::vector<PersistentCall> onClick;

    /// Runs the onClick calls if the button is interactable, as a click does.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine
