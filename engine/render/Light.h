// Light: the scene's directional light, shining along its object's forward (+z) axis. The
// renderer uses the first enabled one; the ambient light is in RenderSettings.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light, "Light", Component)
public:
    static void Reflect(TypeBuilder& t);

    Color color = Color::White();
    /// Multiplies the colour; 1 lights a face turned to the light at the full colour.
    float intensity = 1;

    /// The direction the light travels, in world space.
    Vector3 direction() const;
};

}  // namespace engine
