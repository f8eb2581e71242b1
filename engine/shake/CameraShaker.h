// CameraShaker: put on the camera object to shake it. Game code reaches the scene's shaker
// statically, as developers know it from common camera-shake libraries:
//
//   if (auto* shaker = engine::CameraShaker::Instance()) shaker->ShakeOnce(5, 7.5f, 0, 0.75f);
//
// Each shake samples smooth noise per axis and is weighted by the position and rotation
// influences; active shakes add up. The offset is applied on top of wherever the camera was put
// in the frame and taken off before the next (see ShakeWorld), so the camera ends exactly where
// the game last put it. Needs the ShakeWorld subsystem.
#pragma once

#include "engine/core/Component.h"
#include "engine/shake/internal/ShakeInstance.h"

#include <vector>

namespace engine {

class CameraShaker : public Component {
    ENGINE_COMPONENT(CameraShaker, "CameraShaker", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// The scene's shaker (the one enabled last); null, with an error line, when there is none.
    static CameraShaker* Instance();

    /// Starts one shake. `magnitude`: strength of the noise (before the influences);
    /// `roughness`: how fast the noise moves, in noise units per second; fade times in scaled
    /// seconds. The fade rises over `fadeInTime` (or starts full when it is 0), then falls over
    /// `fadeOutTime`, after which the shake ends. Ignored while the shaker is disabled.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Shakes in play.
    int shakeCount() const { return static_cast<int>(shakes_.size()); }

    /// Weight of the noise on each position axis, in the camera's parent space (units).
    Vector3 defaultPosInfluence{0.15f, 0.15f, 0.15f};
    /// Weight of the noise on each rotation axis, about the camera's own axes (degrees).
    Vector3 defaultRotInfluence{1.0f, 1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by ShakeWorld ----
    /// Advances every shake by `dt` scaled seconds and adds their sum to the camera's pose.
    void ApplyShakes(float dt);
    /// Takes the applied offset off again, unless something has placed the camera since.
    void RemoveOffset();

private:
    std::vector<internal::ShakeInstance> shakes_;
    bool offsetApplied_ = false;
    Vector3 restPosition_{0.0f};
    Quaternion restRotation_{1, 0, 0, 0};
    Vector3 shakenPosition_{0.0f};
    Quaternion shakenRotation_{1, 0, 0, 0};
};

/// Makes CameraShaker loadable from scene files.
void RegisterShakeTypes();

}  // namespace engine
