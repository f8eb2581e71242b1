/*
 * Exposes the onClick list to reflection and runs it for an interactable button.
 */
#include "engine/ui/Button.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

void Button::Reflect(TypeBuilder& t) { t.Field("onClick", &Button::onClick); }

void Button::Click() {
    if (IsInteractable()) InvokeCalls(onClick, *this, "onClick");
}

}  // namespace engine
