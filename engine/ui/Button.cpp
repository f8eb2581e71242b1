#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) InvokeCalls(onClick, *this, "onClick");
}

}  // namespace engine
