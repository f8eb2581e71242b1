#include "engine/shake/internal/ShakeInstance.h"

#include "engine/shake/internal/PerlinNoise.h"

namespace engine::internal {

namespace {
/// A fade within this many seconds of its end counts as ended.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

ShakeInstance::ShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime, float startTick,
                             const Vector3& positionInfluence, const Vector3& rotationInfluence)
    : magnitude_(magnitude),
      roughness_(roughness),
      fadeInTime_(fadeInTime),
      fadeOutTime_(fadeOutTime),
      tick_(startTick),
      fade_(fadeInTime > 0 ? 0.0f : 1.0f),
      fadingOut_(fadeInTime <= 0),
      positionInfluence_(positionInfluence),
      rotationInfluence_(rotationInfluence) {}

void ShakeInstance::AdvanceFade(float dt) {
    phaseTime_ += dt;
    if (!fadingOut_) {
        if (phaseTime_ + TIME_EPSILON < fadeInTime_) {
            fade_ = static_cast<float>(phaseTime_ / fadeInTime_);
            return;
        }
        fade_ = 1.0f;
        fadingOut_ = true;
        phaseTime_ = 0.0;
        return;
    }
    fade_ = phaseTime_ + TIME_EPSILON < fadeOutTime_ ? static_cast<float>(1.0 - phaseTime_ / fadeOutTime_) : 0.0f;
}

Vector3 ShakeInstance::Step(float dt) {
    const bool wasFadingOut = fadingOut_;
    AdvanceFade(dt);
    // The noise slows down with the fade-out, so a shake settles rather than stopping short.
    tick_ += roughness_ * dt * (wasFadingOut ? fade_ : 1.0f);
    const Vector3 noise(PerlinNoise(tick_, 0.0f), PerlinNoise(0.0f, tick_), PerlinNoise(tick_, tick_));
    return (noise - Vector3(0.5f)) * magnitude_ * fade_;
}

}  // namespace engine::internal
