// One camera shake: noise sampled along a moving tick, scaled by its magnitude and a fade that
// rises over the fade-in and falls over the fade-out.
#pragma once

#include "engine/math/Math.h"

namespace engine::internal {

class ShakeInstance {
public:
    /// `startTick` is where along the noise the shake begins (a random place, so that
    /// simultaneous shakes differ).
    ShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime, float startTick,
                  const Vector3& positionInfluence, const Vector3& rotationInfluence);

    /// Advances the fade and the tick by `dt` seconds and returns the sample per axis,
    /// (noise - 0.5) x magnitude x fade.
    Vector3 Step(float dt);
    /// The fade-out has run its course; the shake adds nothing more.
    bool ended() const { return fadingOut_ && fade_ <= 0.0f; }
    float fade() const { return fade_; }
    const Vector3& positionInfluence() const { return positionInfluence_; }
    const Vector3& rotationInfluence() const { return rotationInfluence_; }

private:
    void AdvanceFade(float dt);

    float magnitude_;
    float roughness_;
    float fadeInTime_;
    float fadeOutTime_;
    float tick_;
    float fade_;
    /// Seconds into the fade-in or the fade-out; kept in double so that the fades end on the
    /// frame their length names.
    double phaseTime_ = 0.0;
    bool fadingOut_;
    Vector3 positionInfluence_;
    Vector3 rotationInfluence_;
};

}  // namespace engine::internal
