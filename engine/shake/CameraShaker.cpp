/*
 * Keeps the running shakes of one camera and turns them into a temporary offset on its local pose.
 * ShakeOnce adds a shake; ApplyShakes sums the samples, saves the pose it finds and writes the
 * shaken one; RemoveOffset puts the saved pose back. ShakeWorld must call RemoveOffset between two
 * ApplyShakes, or the second would save a shaken pose as the rest pose.
 */
#include "engine/shake/CameraShaker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/shake/ShakeWorld.h"

#include <algorithm>

namespace engine {

void CameraShaker::Reflect(TypeBuilder& t) {
    t.Field("defaultPosInfluence", &CameraShaker::defaultPosInfluence);
    t.Field("defaultRotInfluence", &CameraShaker::defaultRotInfluence);
}

namespace {
/// Shakes begin at a random place along the noise, within this distance of its origin.
constexpr float START_TICK_RANGE = 100.0f;
constexpr size_t EXPECTED_SHAKES = 8;
}  // namespace

CameraShaker* CameraShaker::Instance() {
    ShakeWorld* world = ShakeWorld::Find();
    return world ? world->current() : nullptr;
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    if (!isActiveAndEnabled()) return;
    const float startTick = Engine::Current().random().Range(-START_TICK_RANGE, START_TICK_RANGE);
    shakes_.emplace_back(magnitude, roughness, fadeInTime, fadeOutTime, startTick, defaultPosInfluence,
                         defaultRotInfluence);
}

void CameraShaker::OnEnable() {
    shakes_.reserve(EXPECTED_SHAKES);
    if (ShakeWorld* world = ShakeWorld::Find()) world->Register(*this);
}

void CameraShaker::OnDisable() {
    // Must happen here: once unregistered, the shaker gets no further RemoveOffset from ShakeWorld
    // and would keep its last offset.
    RemoveOffset();
    shakes_.clear();
    if (ShakeWorld* world = ShakeWorld::Find()) world->Unregister(*this);
}

void CameraShaker::ApplyShakes(float dt) {
    if (shakes_.empty()) return;
    Vector3 position(0.0f), rotation(0.0f);
    for (auto& shake : shakes_) {
        const Vector3 sample = shake.Step(dt);
        position += sample * shake.positionInfluence();
        rotation += sample * shake.rotationInfluence();
    }
    // A shake that ended in this step had fade 0, so it added nothing to the sums above.
    std::erase_if(shakes_, [](const auto& s) { return s.ended(); });

    Transform& t = transform();
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    t.SetLocalPosition(restPosition_ + position);
    t.SetLocalRotation(restRotation_ * EulerToQuaternion(rotation));
    // Read back, so that the exact comparison in RemoveOffset is against what the transform itself
    // returns.
    shakenPosition_ = t.localPosition();
    shakenRotation_ = t.localRotation();
    offsetApplied_ = true;
}

void CameraShaker::RemoveOffset() {
    if (!offsetApplied_) return;
    offsetApplied_ = false;
    Transform& t = transform();
    // A pose written since the shake was applied is the game's own; it has the last word.
    if (t.localPosition() == shakenPosition_) t.SetLocalPosition(restPosition_);
    // Tested apart from the position: a game that only moved the camera still gets its rotation
    // restored.
    if (t.localRotation() == shakenRotation_) t.SetLocalRotation(restRotation_);
}

void RegisterShakeTypes() { RegisterTypes<CameraShaker>(); }

}  // namespace engine
