// ShakeWorld: the subsystem that plays camera shakes. After every LateUpdate (where the follow
// step puts the camera) it adds the sum of each shaker's active shakes to its camera; at the
// start of the next frame it takes that offset off again, before any game logic reads the
// transform. Shaking thus never leaves the camera drifted. The game adds it once at start-up:
//
//   engine.AddSubsystem<engine::ShakeWorld>();
//
// and shakes through CameraShaker::Instance() (CameraShaker.h).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

#include <vector>

namespace engine {

class CameraShaker;

class ShakeWorld : public Subsystem {
public:
    /// The current engine's shake world; null with one error line per engine when it is missing.
    static ShakeWorld* Find();

    void Register(CameraShaker& shaker);
    void Unregister(const CameraShaker& shaker);
    /// The shaker enabled most recently that is still enabled; null with an error line (once
    /// until a shaker is enabled) when there is none.
    CameraShaker* current();

    void BeginFrame() override;
    void AfterLateUpdate() override;

private:
    std::vector<Ref<CameraShaker>> shakers_;
    bool reportedNoShaker_ = false;
};

}  // namespace engine
