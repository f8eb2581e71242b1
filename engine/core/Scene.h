// Scene: owns its objects in creation order and keeps the ordered list of root objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Makes an object in this scene, at the root. Not yet active: the caller places it
    /// (Engine::Place) once its components are set. `components` is how many it will hold, its
    /// Transform included, so that its list is made once.
    GameObject* NewObject(std::string name, size_t components = 1);
    /// Makes room for `objects` more objects, so that a load of that many grows no list.
    void Reserve(size_t objects);
    /// Root objects in hierarchy order.
    const std::vector<Transform*>& roots() const;
    size_t objectCount() const { return objects_.size() - taken_; }
    /// Every object, in creation order (objects made during the call are not visited).
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    /// Every object in hierarchy order (depth first from the roots).
    void ForEachInHierarchy(const std::function<void(GameObject&)>& fn) const;

    // Used by the engine.
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    void MoveRootToEnd(Transform* t);
    std::unique_ptr<GameObject> Take(GameObject* go);
    /// Takes every object at once (a scene unload), in creation order.
    std::vector<std::unique_ptr<GameObject>> TakeAll();
    void Adopt(std::unique_ptr<GameObject> go);
    std::vector<GameObject*> Objects() const;

private:
    std::string name_;
    void Compact();
    std::vector<std::unique_ptr<GameObject>> objects_;  // null: taken, until the next compaction
    size_t taken_ = 0;
    // A root taken off leaves a hole (nullptr) that the next read of the list closes, so that
    // parenting the thousands of objects of a scene load costs no shifting of the list each.
    mutable std::vector<Transform*> roots_;
    mutable size_t rootHoles_ = 0;
    void CloseRootHoles() const;
};

/// Visits every object of the current scene, then of the objects kept across loads.
void ForEachLoadedObject(const std::function<void(GameObject&)>& fn);

}  // namespace engine
