// Component: behaviour and data attached to a GameObject. The engine calls the steps below;
// a type gets per-frame, late and physics steps only when it overrides them.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;

class Component : public Object {
public:
    using BaseType = void;
    static constexpr const char* TypeName = "Component";
    static void Reflect(TypeBuilder&) {}

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling sends OnEnable / OnDisable while the object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Runs the sequence to its first wait at once; it then resumes once per frame after its wait.
    void StartCoroutine(Coroutine sequence);
    void StopAllCoroutines();

    // Steps called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class SceneBuilder;
    friend class PreparedScene;
    friend class CoroutineScheduler;
    friend GameObject* CloneHierarchy(const GameObject&, class ObjectCopyMap&,
                                      std::vector<std::pair<const Component*, Component*>>&);
    GameObject* owner_ = nullptr;
    uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
    int listSlot_[3] = {-1, -1, -1};  // places in the engine's update lists
    // Its timed sequences kept by the scheduler and not stopped: stopping a component without any,
    // as nearly every one at a scene unload, then looks through no list.
    uint32_t runningSequences_ = 0;
};

}  // namespace engine

