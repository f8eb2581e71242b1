// RenderSettings: the scene-wide look, one per scene: ambient light, the sky's colours (for
// cameras that clear to the sky) and the standard distance fog, which every shader applies
// and the height-fog shader combines with on request ("_STANDARD_FOG"). A scene without one
// draws with the defaults below.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

/// Numbered as scene files store them.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings : public Component {
    ENGINE_COMPONENT(RenderSettings, "RenderSettings", Component)
public:
    static void Reflect(TypeBuilder& t);

    Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    Color skyTopColor{0.35f, 0.6f, 0.95f, 1};
    Color skyHorizonColor{0.88f, 0.92f, 0.97f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    /// For the exponential modes, per unit of distance from the camera.
    float fogDensity = 0.01f;
    /// For the linear mode, in units from the camera: no fog before start, all fog after end.
    float fogStartDistance = 0;
    float fogEndDistance = 300;
};

}  // namespace engine
