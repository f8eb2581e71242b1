/*
 * Owns objects in one vector and lists the parentless transforms in a second one. Taking an entry
 * out of either leaves a null slot, so loops over them have to test for null. The slots are
 * squeezed out later, for roots at the next read and for objects once many are empty, and the
 * positions stored in the moved entries are rewritten then.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because destroying the unique_ptr elements needs the complete GameObject, which the
// header only declares.
Scene::~Scene() = default;

GameObject* Scene::NewObject(std::string name, size_t components) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->SetName(std::move(name));
    go->components_.reserve(components);
    go->scene_ = this;
    go->sceneIndex_ = objects_.size();
    go->transform_ = static_cast<Transform*>(go->Attach(std::make_unique<Transform>()));
    AddRoot(go->transform_);
    objects_.push_back(std::move(go));
    return objects_.back().get();
}

void Scene::Reserve(size_t objects) {
    objects_.reserve(objects_.size() + objects);
    roots_.reserve(roots_.size() + objects);
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    const size_t n = objects_.size();
    // The current size is tested as well as n, because a callback that takes objects can trigger
    // Compact and shrink the list below n.
    for (size_t i = 0; i < n && i < objects_.size(); ++i)
        if (objects_[i] && objects_[i]->IsAlive()) fn(*objects_[i]);
}

namespace {
void VisitDepthFirst(Transform& t, const std::function<void(GameObject&)>& fn) {
    // An object that is not alive hides its whole subtree, so its children are not visited either.
    if (!t.gameObject().IsAlive()) return;
    fn(t.gameObject());
    for (Transform* c : t.children()) VisitDepthFirst(*c, fn);
}
}  // namespace

void Scene::ForEachInHierarchy(const std::function<void(GameObject&)>& fn) const {
    // By index, skipping holes: a visit may take roots off or add new ones.
    CloseRootHoles();
    for (size_t i = 0; i < roots_.size(); ++i)
        if (Transform* r = roots_[i]) VisitDepthFirst(*r, fn);
}

const std::vector<Transform*>& Scene::roots() const {
    CloseRootHoles();
    return roots_;
}

void Scene::AddRoot(Transform* t) {
    t->rootSlot_ = roots_.size();
    roots_.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
    if (t->rootSlot_ >= roots_.size() || roots_[t->rootSlot_] != t) return;
    roots_[t->rootSlot_] = nullptr;
    ++rootHoles_;
}

void Scene::CloseRootHoles() const {
    if (rootHoles_ == 0) return;
    size_t kept = 0;
    // Packs in place and keeps the order: {A, null, C} becomes {A, C}, and the slot of C goes from
    // 2 to 1. Writing never overtakes reading, since kept grows only with entries already read.
    for (Transform* r : roots_) {
        if (!r) continue;
        r->rootSlot_ = kept;
        roots_[kept++] = r;
    }
    roots_.resize(kept);
    rootHoles_ = 0;
}
void Scene::MoveRootToEnd(Transform* t) {
    RemoveRoot(t);
    roots_.push_back(t);
}

std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
    // Index and pointer must both match, so taking the same object a second time gives null and
    // not whatever now sits at that index.
    if (go->scene_ != this || go->sceneIndex_ >= objects_.size() || objects_[go->sceneIndex_].get() != go)
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[go->sceneIndex_]);
    ++taken_;
    if (!go->transform().parent()) RemoveRoot(&go->transform());
    // Compacting only when over half the slots are empty spreads its cost over many calls. With
    // 129 slots the 65th take compacts (130 > 129); with 130 slots it takes the 66th.
    if (taken_ > 64 && taken_ * 2 > objects_.size()) Compact();
    return owned;
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeAll() {
    std::vector<std::unique_ptr<GameObject>> all;
    all.reserve(objects_.size() - taken_);
    for (auto& o : objects_)
        if (o) all.push_back(std::move(o));
    objects_.clear();
    roots_.clear();
    rootHoles_ = 0;
    taken_ = 0;
    return all;
}

void Scene::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        // Written before the move, which can leave objects_[r] null.
        objects_[r]->sceneIndex_ = w;
        objects_[w++] = std::move(objects_[r]);
    }
    objects_.resize(w);
    taken_ = 0;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneIndex_ = objects_.size();
    // A child is reached through its parent, so only a parentless object enters the root list. It
    // goes to the end of both lists.
    if (!go->transform().parent()) AddRoot(&go->transform());
    objects_.push_back(std::move(go));
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

void ForEachLoadedObject(const std::function<void(GameObject&)>& fn) {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    e->scene().ForEachObject(fn);
    e->persistentScene().ForEachObject(fn);
}

}  // namespace engine
