/*
 * Holds the state of one on-screen stick and moves its handle. Enabling enters it in the
 * InputSystem's list; each frame the system then calls Track to grab, follow or let go, reads
 * dragDeflection during a drag, and finishes with Show. Disabling ends the drag, rests the handle
 * and leaves the list.
 */
#include "engine/input/Joystick.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/input/internal/InputAccess.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void Joystick::Reflect(TypeBuilder& t) {
    t.Field("center", &Joystick::center);
    t.Field("radius", &Joystick::radius);
    t.Field("handle", &Joystick::handle);
    t.Field("floating", &Joystick::floating);
    t.Field("area", &Joystick::area);
    t.Field("fadeSeconds", &Joystick::fadeSeconds);
}

void Joystick::OnEnable() {
    if (InputSystem* input = internal::FindInputSystem()) input->AddJoystick(*this);
}

void Joystick::OnDisable() {
    dragging_ = false;
    Show({0, 0}, 0);
    if (InputSystem* input = internal::FindInputSystem()) input->RemoveJoystick(*this);
}

bool Joystick::Grabs(Vector2 press, Vector2 screenSize) const {
    if (!floating) return glm::distance(press, center) <= radius;
    // On a 1080 x 1920 screen a press at (540, 480) becomes (0.5, 0.25), which lies inside an area
    // of (0, 0, 1, 0.5).
    const Vector2 part = press / screenSize;
    return part.x >= area.x && part.x <= area.x + area.z && part.y >= area.y && part.y <= area.y + area.w;
}

void Joystick::MoveCentreTo(Vector2 point) {
    center = point;
    // UI objects are placed in canvas units, which the reference frame shares.
    const Vector3 at = transform().position();
    transform().SetPosition({point.x, point.y, at.z});
}

void Joystick::Track(const PointerState& pointer, bool takenByUi, Vector2 screenSize) {
    if (pointer.down && !takenByUi && Grabs(pointer.pressPosition, screenSize)) {
        dragging_ = true;
        if (floating) MoveCentreTo(pointer.pressPosition);
    }
    if (dragging_) dragAt_ = pointer.position;
    // Testing held as well as up ends the drag even if the frame of the release was not tracked.
    if (dragging_ && (pointer.up || !pointer.held)) {
        dragging_ = false;
        released_ = true;
    }
}

Vector2 Joystick::dragDeflection() const {
    if (!dragging_ || radius <= 0) return {0, 0};
    const Vector2 offset = (dragAt_ - center) / radius;
    const float length = glm::length(offset);
    // With a radius of 180, an offset of (90, 0) gives (0.5, 0), while (270, 0) comes to 1.5 and
    // is cut to (1, 0).
    return length > 1 ? offset / length : offset;
}

void Joystick::Fade(float dt) {
    if (dragging_ || shown_ != Vector2(0, 0) || !floating || !released_) opacity_ = 1;
    else opacity_ = fadeSeconds > 0 ? std::max(0.0f, opacity_ - dt / fadeSeconds) : 0.0f;
}

void Joystick::Show(Vector2 value, float dt) {
    shown_ = value;
    Fade(dt);
    Transform* h = handle.Get();
    if (!h) return;
    // The resting place is taken once per handle, before it is first moved; reading it every frame
    // would add each deflection to the last.
    if (restingHandle_.Get() != h) {
        restingHandle_ = h;
        handleRest_ = h->localPosition();
    }
    h->SetLocalPosition(handleRest_ + Vector3(value * radius, 0));
}

}  // namespace engine
