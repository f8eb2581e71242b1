// Subsystem: a facility plugged into the engine's frame (input, physics, tweens, audio, ...).
// Each hook runs at its fixed place in the frame; see Engine::Step.
#pragma once

namespace engine {

class Component;
class Engine;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// 1. Input is read.
    virtual void BeginFrame() {}
    /// 2. Once per physics step, after every component's FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// 4. After timed sequences have resumed.
    virtual void AfterUpdate() {}
    /// 5. After every component's LateUpdate.
    virtual void AfterLateUpdate() {}
    /// 6. Drawing.
    virtual void Render() {}
    /// Before the objects of the current scene are destroyed by a scene load.
    virtual void OnSceneUnloading() {}
    /// A component is about to be destroyed (also at scene unload).
    virtual void OnComponentDestroyed(Component& /*c*/) {}
};

}  // namespace engine
