#include "engine/input/Joystick.h"

#include "engine/input/internal/InputAccess.h"

#include <glm/geometric.hpp>

namespace engine {

void Joystick::OnEnable() {
    if (InputSystem* input = input_internal::FindInputSystem()) input->AddJoystick(*this);
}

void Joystick::OnDisable() {
    dragging_ = false;
    Show({0, 0});
    if (InputSystem* input = input_internal::FindInputSystem()) input->RemoveJoystick(*this);
}

void Joystick::Track(const PointerState& pointer) {
    if (pointer.down && glm::distance(pointer.pressPosition, center) <= radius) dragging_ = true;
    if (dragging_) dragAt_ = pointer.position;
    if (pointer.up || !pointer.held) dragging_ = false;
}

Vector2 Joystick::dragDeflection() const {
    if (!dragging_ || radius <= 0) return {0, 0};
    const Vector2 offset = (dragAt_ - center) / radius;
    const float length = glm::length(offset);
    return length > 1 ? offset / length : offset;
}

void Joystick::Show(Vector2 value) {
    shown_ = value;
    Transform* h = handle.Get();
    if (!h) return;
    if (restingHandle_.Get() != h) {
        restingHandle_ = h;
        handleRest_ = h->localPosition();
    }
    h->SetLocalPosition(handleRest_ + Vector3(value * radius, 0));
}

}  // namespace engine
