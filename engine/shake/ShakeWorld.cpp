/*
 * Holds the enabled shakers in order of registration and drives them twice a frame: BeginFrame
 * takes the offsets off, AfterLateUpdate steps the shakes and puts new ones on. The references may
 * have gone null, so each use tests them first.
 */
#include "engine/shake/ShakeWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/internal/SubsystemLookup.h"
#include "engine/shake/CameraShaker.h"

#include <algorithm>

namespace engine {

ShakeWorld* ShakeWorld::Find() {
    return internal::FindSubsystemOrReport<ShakeWorld>(
        "Camera shake needs the ShakeWorld subsystem; add it with engine.AddSubsystem<engine::ShakeWorld>().");
}

void ShakeWorld::Register(CameraShaker& shaker) {
    // Removing first keeps the list free of duplicates and moves a shaker that registers again to
    // the back, where current() looks first.
    Unregister(shaker);
    shakers_.emplace_back(&shaker);
    reportedNoShaker_ = false;
}

void ShakeWorld::Unregister(const CameraShaker& shaker) {
    std::erase_if(shakers_, [&](const Ref<CameraShaker>& s) { return !s || s.Get() == &shaker; });
}

CameraShaker* ShakeWorld::current() {
    for (auto it = shakers_.rbegin(); it != shakers_.rend(); ++it)
        if (CameraShaker* s = it->Get()) return s;
    if (!reportedNoShaker_) {
        reportedNoShaker_ = true;
        Log::Error("No CameraShaker is enabled in the scene; the shake is skipped.");
    }
    return nullptr;
}

void ShakeWorld::BeginFrame() {
    for (const Ref<CameraShaker>& s : shakers_)
        if (CameraShaker* shaker = s.Get()) shaker->RemoveOffset();
}

void ShakeWorld::AfterLateUpdate() {
    const float dt = Engine::Current().time().deltaTime;
    for (const Ref<CameraShaker>& s : shakers_)
        if (CameraShaker* shaker = s.Get()) shaker->ApplyShakes(dt);
}

}  // namespace engine
