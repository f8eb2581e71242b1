// JoystickFade: shows a Joystick's opacity (Joystick.h) on the graphics that draw it, those of
// its object and of the objects below: each keeps its own alpha times the stick's opacity, so a
// floating stick fades out where the thumb let go of it.
#pragma once

#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace engine {

class Graphic;

class JoystickFade : public Component {
    ENGINE_COMPONENT(JoystickFade, "JoystickFade", Component)
public:
    void Start() override;
    void LateUpdate() override;

private:
    void Collect(Transform& t);

    std::vector<std::pair<Ref<Graphic>, float>> graphics_;  // with the alpha each had at start
};

}  // namespace engine
