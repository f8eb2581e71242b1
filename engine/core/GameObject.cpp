/*
 * Builds, copies, finds and switches game objects, leaving their callbacks to the current Engine.
 * Attach only wires a component in; its creation steps run when Engine::Activate is called, by
 * AddComponent on an active object, by Place, or by a later activation. Instantiate works in
 * stages for that reason: CloneHierarchy makes bare copies, then values and pose are filled in,
 * and Place comes last.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Scene.h"

namespace engine {

const TypeInfo& GameObject::GetType() const {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = "GameObject";
        return i;
    }();
    return info;
}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Engine::Register reads these flags to choose the callback lists, so they must be set before
    // the component is activated.
    c->callbacks_ = c->GetType().callbacks;
    components_.push_back(std::move(c));
    return components_.back().get();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Cannot add a component of type " + type.name + ": it has no constructor.");
        return nullptr;
    }
    Component* c = Attach(type.create());
    // On an inactive object the component stays dormant, without Awake, until the object becomes
    // active.
    if (activeInHierarchy_) Engine::Current().Activate(*c);
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const Transform* p = transform_->parent();
    // activeSelf_ changes even under an inactive parent: switching such a child on sends nothing
    // now, and it comes alive when the parent does.
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

// Recomputes the effective state and passes it down. Objects that Place has not yet seen, or that
// are marked for destruction, count as inactive whatever their flags say.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = built_ && activeSelf_ && parentActive && IsAlive();
    // Children depend on the ancestors only through this value, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& e = Engine::Current();
    e.ActiveInHierarchyChanged(*this);
    // Indexed because a callback may add components to this object while the loop runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) e.Activate(c);
        else e.Deactivate(c, true);
        if (activeInHierarchy_ != now) return;  // a step changed the state again; that call finished the work
    }
    const auto kids = transform_->children();
    // Callbacks may have destroyed or reparented a child by the time its turn comes; one that has
    // moved away must not take its state from this object.
    for (Transform* child : kids)
        if (child->IsAlive() && child->parent() == transform_) child->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

// Returns the first match in the order objects are visited, or null; inactive objects are not
// found.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& go) {
        if (!found && go.activeInHierarchy() && go.name() == name) found = &go;
    });
    return found;
}

namespace internal {
Transform* TransformOf(GameObject* go) { return &go->transform(); }
Component* FirstComponentOf(GameObject* go, bool (*matches)(const Component&)) {
    for (const auto& c : go->components())
        if (c->IsAlive() && matches(*c)) return c.get();
    return nullptr;
}
}  // namespace internal

GameObject* CreateGameObject(std::string name) {
    Engine& e = Engine::Current();
    GameObject* go = e.scene().NewObject(std::move(name));
    e.Place(*go);
    return go;
}

// Copies the structure only: name, tag, layer, own active flag, enabled flags and children. Field
// values wait for Instantiate, which uses the pairs filled here. The copies are not yet placed, so
// no callback runs.
GameObject* CloneHierarchy(const GameObject& src, ObjectCopyMap& ctx,
                           std::vector<std::pair<const Component*, Component*>>& pairs) {
    Engine& e = Engine::Current();
    GameObject* go = e.scene().NewObject(src.name());
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->activeSelf_ = src.activeSelf_;
    ctx.map[&src] = go;
    for (const auto& c : src.components_) {
        if (!c->IsAlive()) continue;
        // A new object already has its Transform, so that one is paired with the original's
        // instead of creating a second.
        if (c.get() == src.transform_) {
            pairs.emplace_back(c.get(), go->transform_);
            ctx.map[c.get()] = go->transform_;
            continue;
        }
        const TypeInfo& type = c->GetType();
        // A component whose type has no constructor is left out of the copy and of the map.
        if (!type.create) continue;
        Component* copy = go->Attach(type.create());
        copy->enabled_ = c->enabled_;
        ctx.map[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : src.transform_->children()) {
        if (!child->IsAlive()) continue;
        GameObject* childCopy = CloneHierarchy(child->gameObject(), ctx, pairs);
        childCopy->transform_->SetParent(go->transform_, false);
    }
    return go;
}

namespace {
void CopyTransform(Transform& dst, const Transform& src) {
    dst.SetLocalPosition(src.localPosition());
    dst.SetLocalRotation(src.localRotation());
    dst.SetLocalScale(src.localScale());
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    ObjectCopyMap ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CloneHierarchy(original, ctx, pairs);
    for (auto& [src, dst] : pairs) {
        if (auto* t = dynamic_cast<Transform*>(dst)) {
            CopyTransform(*t, *static_cast<const Transform*>(src));
            continue;
        }
        // Runs after the whole hierarchy is cloned, so each field copy gets the complete map,
        // including objects that come later in the tree.
        for (const FieldInfo& f : src->GetType().fields)
            f.copy(static_cast<Component*>(dst), static_cast<const Component*>(src), ctx);
    }
    // With a parent and worldPositionStays false this is skipped, and the copied local values
    // apply under the new parent. Otherwise the world pose is set while the copy has no parent: an
    // original of local scale 1 under a parent of scale 2 gives a copy of local scale 2.
    if (!parent || worldPositionStays) {
        // Without a parent the copy stands where the original stands in the world.
        root->transform().SetLocalScale(original.transform().lossyScale());
        root->transform().SetRotation(original.transform().rotation());
        root->transform().SetPosition(original.transform().position());
    }
    if (parent) root->transform().SetParent(parent, worldPositionStays);
    // Last, so that Awake and OnEnable find the fields, pose and parent already set.
    Engine::Current().Place(*root);
    return root;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation) {
    GameObject* go = Instantiate(original, nullptr, false);
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    return go;
}

// Null is ignored. The object is marked at once but freed only when the engine next handles its
// pending destructions.
void Destroy(Object* object) {
    if (object) Engine::Current().RequestDestroy(*object);
}

// Works on the root of the hierarchy: calling it for a child keeps its parent and siblings too.
void DontDestroyOnLoad(GameObject& object) { Engine::Current().KeepAcrossLoads(object.transform().root()->gameObject()); }

}  // namespace engine
