/*
 * Scales the alpha of the graphics at and below its object by the stick's opacity, from a list
 * gathered once in Start; graphics added later are not in it.
 */
#include "engine/ui/JoystickFade.h"

#include "engine/core/GameObject.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Graphic.h"

namespace engine {

void JoystickFade::Start() { Collect(transform()); }

void JoystickFade::Collect(Transform& t) {
    for (Graphic* g : t.gameObject().GetComponents<Graphic>()) graphics_.emplace_back(g, g->color.a);
    for (Transform* child : t.children()) Collect(*child);
}

void JoystickFade::LateUpdate() {
    const Joystick* stick = GetComponent<Joystick>();
    const float opacity = stick ? stick->opacity() : 1.0f;
    // Multiplying the recorded alpha and not the current one keeps the fade from compounding frame
    // after frame.
    for (auto& [ref, alpha] : graphics_)
        if (Graphic* g = ref.Get()) g->color.a = alpha * opacity;
}

}  // namespace engine
