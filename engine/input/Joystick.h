// Joystick: the on-screen touch stick. A press within its radius of its centre grabs it; the
// drag then gives the axes "Horizontal" and "Vertical" (the offset over the radius, at most 1
// in length, however far the pointer goes) until the release, which gives 0. The handle child
// follows the deflection. While its object is inactive the joystick gives 0.
//
// A floating stick is grabbed by a press anywhere in its area instead: its centre, and its
// object with it, moves to where the thumb landed, and the drag is measured from there. Its
// opacity falls to 0 over fadeSeconds after each release. A press that the UI takes (on a
// button) grabs no stick.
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
    static void Reflect(TypeBuilder& t);

    /// Reference units (1080 x 1920, origin bottom left).
    Vector2 center{540, 360};
    /// Reference units; the drag that gives a full deflection.
    float radius = 180;
    /// Moved, from where it rests, by the deflection times the radius in its parent's x and y.
    Ref<Transform> handle;
    /// Grabbed anywhere in `area`, centred where the press lands.
    bool floating = false;
    /// Where a floating stick takes presses, in parts of the screen's size: left, bottom, width,
    /// height (0, 0, 1, 0.5 is the lower half on a screen of any shape).
    Vector4 area{0, 0, 0, 0};
    /// Unscaled seconds in which a floating stick fades out after its release.
    float fadeSeconds = 0.25f;

    bool dragging() const { return dragging_; }
    /// The deflection shown now, each axis -1..1.
    Vector2 deflection() const { return shown_; }
    /// 1 while held or deflected and until the first release; a floating stick's falls to 0 after
    /// each release.
    float opacity() const { return opacity_; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by InputSystem, once per frame ----
    /// Grabs on a press within the radius (a floating stick: within its area of a screen of
    /// `screenSize` units) that the UI has not taken, follows the held pointer, lets go on its
    /// release.
    void Track(const PointerState& pointer, bool takenByUi, Vector2 screenSize);
    /// The drag's deflection, length at most 1.
    Vector2 dragDeflection() const;
    /// Places the handle for `value` and fades a released floating stick by `dt` unscaled seconds.
    void Show(Vector2 value, float dt);

private:
    bool Grabs(Vector2 press, Vector2 screenSize) const;
    void MoveCentreTo(Vector2 point);
    void Fade(float dt);

    bool dragging_ = false;
    Vector2 dragAt_{0, 0};
    Vector2 shown_{0, 0};
    float opacity_ = 1;
    bool released_ = false;  // let go of since it was shown: a floating stick fades
    Ref<Transform> restingHandle_;  // the handle whose resting place handleRest_ holds
    Vector3 handleRest_{0, 0, 0};
};

}  // namespace engine
