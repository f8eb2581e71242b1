// Subsystem: a facility plugged into the engine's frame (input, physics, tweens, audio, ...).
// Each hook runs at its fixed place in the frame; see Engine::Step.
#pragma once

#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;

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
    /// Objects have been put into play (a loaded scene, a copy, a new object): the roots of their
    /// hierarchies, with every activation flag set and before any creation step runs.
    virtual void OnObjectsPlaced(const std::vector<GameObject*>& /*roots*/) {}
    /// An object in play has become active or inactive in the hierarchy, through its own switch,
    /// a parent's, or a move to another parent; told for every object whose state changed,
    /// parents before children, before its components hear of it.
    virtual void OnActiveInHierarchyChanged(GameObject& /*go*/) {}
    /// The app quits (Engine::Quit), after the components have heard of it.
    virtual void OnApplicationQuit() {}
};

}  // namespace engine
