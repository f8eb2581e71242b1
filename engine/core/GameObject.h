// GameObject: a named, tagged node of the scene that carries components. Owned by its scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Prefab;

class GameObject final : public Object {
public:
    static constexpr const char* TypeName = "GameObject";
    const TypeInfo& GetType() const override;

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation sends the creation step (first time), OnEnable and OnDisable down the hierarchy;
    /// deactivation stops the timed sequences of every component below.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* AddComponent();
    /// Adds a component of a reflected type; its creation step runs at once when the object is active.
    Component* AddComponent(const TypeInfo& type);
    const internal::ObjectList<std::unique_ptr<Component>>& components() const { return components_; }

    /// Finds the first active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class SceneBuilder;
    friend class PreparedScene;
    friend GameObject* CloneHierarchy(const GameObject&, class ObjectCopyMap&, std::vector<std::pair<const Component*, Component*>>&);
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object is placed in a scene
    bool built_ = false;              // false while a scene file is still being read
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;  // place in the scene's object list
    internal::ObjectList<std::unique_ptr<Component>> components_;
};

namespace internal {
/// Whether T declares its own reflected type (ENGINE_COMPONENT), not only inherits one.
template <class T>
concept DeclaresReflectedType = std::is_same_v<decltype(&T::GetType), const TypeInfo& (T::*)() const>;

/// `c` as a T, or null. A reflected component type is matched along the chain of reflected
/// bases: dynamic_cast compares type names for every component that is not a T, and objects
/// are searched for their components every frame. Other types (interfaces) take dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (DeclaresReflectedType<T>) return c->GetType().IsA(TypeOf<T>()) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
}  // namespace internal

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = internal::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = internal::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

/// Makes a new, active, empty object at the root of the current scene.
GameObject* CreateGameObject(std::string name);
/// Copies an object and its hierarchy (components with their fields); references inside the
/// copied hierarchy point to the copies.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation);
/// Destroys the object (with its children) or the component at the end of the frame; references
/// to it read as empty at once.
void Destroy(Object* object);
/// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

/// Every component of type T on active objects of the loaded scenes, in scene order.
template <class T>
std::vector<T*> FindObjectsOfType();
template <class T>
T* FindObjectOfType() {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    ForEachLoadedObject([&out](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (c->IsAlive())
                if (auto* t = internal::ComponentAs<T>(c.get())) out.push_back(t);
    });
    return out;
}
}  // namespace engine
