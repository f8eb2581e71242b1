/*
 * Forwards every static query to the InputSystem that FindInputSystem returns, looking it up again
 * on each call, and gives a neutral answer when there is none. The state itself lives in that
 * system and changes when it begins a frame, so nothing is cached here.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/input/internal/InputAccess.h"

namespace engine {

namespace {
const PointerState& Pointer() {
    // The caller gets a reference, so the fallback must outlive the call; its flags are all false
    // and its positions (0, 0).
    static const PointerState none;
    const InputSystem* input = internal::FindInputSystem();
    return input ? input->pointer() : none;
}
}  // namespace

bool Input::GetPointerDown() { return Pointer().down; }
bool Input::GetPointerUp() { return Pointer().up; }
bool Input::GetPointer() { return Pointer().held; }
Vector2 Input::pointerPosition() { return Pointer().position; }
Vector2 Input::pressPosition() { return Pointer().pressPosition; }

Vector2 Input::screenSize() {
    const InputSystem* input = internal::FindInputSystem();
    return input ? input->screenSize() : REFERENCE_RESOLUTION;
}

bool Input::GetKey(std::string_view name) {
    const InputSystem* input = internal::FindInputSystem();
    return input && input->GetKey(name);
}
bool Input::GetKeyDown(std::string_view name) {
    const InputSystem* input = internal::FindInputSystem();
    return input && input->GetKeyDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
    const InputSystem* input = internal::FindInputSystem();
    return input && input->GetKeyUp(name);
}

float Input::GetAxis(std::string_view name) {
    // Not const, unlike in the key queries: asking for an unknown axis records its name in the
    // system.
    InputSystem* input = internal::FindInputSystem();
    return input ? input->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* input = internal::FindInputSystem();
    return input ? input->GetAxisRaw(name) : 0.0f;
}

}  // namespace engine
