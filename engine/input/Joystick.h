// Joystick: the on-screen touch stick. A press within its radius of its centre grabs it; the
// drag then gives the axes "Horizontal" and "Vertical" (the offset over the radius, at most 1
// in length, however far the pointer goes) until the release, which gives 0. The handle child
// follows the deflection. While its object is inactive the joystick gives 0.
//
// With no drag, the joystick shows a scripted axis value, or for "Horizontal" the arrow keys
// and A / D, so that desktop play and replays steer through the same stick.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"

namespace engine {

class Joystick : public Component {
    ENGINE_COMPONENT(Joystick, "Joystick", Component)
public:
    static void Reflect(TypeBuilder& t) {
        t.Field("center", &Joystick::center);
        t.Field("radius", &Joystick::radius);
        t.Field("handle", &Joystick::handle);
    }

    /// Reference units (1080 x 1920, origin bottom left).
    Vector2 center{540, 360};
    /// Reference units; the drag that gives a full deflection.
    float radius = 180;
    /// Moved, from where it rests, by the deflection times the radius in its parent's x and y.
    Ref<Transform> handle;

    bool dragging() const { return dragging_; }
    /// The deflection shown now, each axis -1..1.
    Vector2 deflection() const { return shown_; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by InputSystem, once per frame ----
    /// Grabs on a press within the radius, follows the held pointer, lets go on its release.
    void Track(const PointerState& pointer);
    /// The drag's deflection, length at most 1.
    Vector2 dragDeflection() const;
    /// Places the handle for `value`.
    void Show(Vector2 value);

private:
    bool dragging_ = false;
    Vector2 dragAt_{0, 0};
    Vector2 shown_{0, 0};
    Ref<Transform> restingHandle_;  // the handle whose resting place handleRest_ holds
    Vector3 handleRest_{0, 0, 0};
};

}  // namespace engine
