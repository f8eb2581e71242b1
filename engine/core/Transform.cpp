/*
 * Local position, rotation and scale are the source of truth, and world values are derived from
 * them. A local setter marks the whole subtree stale, and the next read of a world value rebuilds
 * it from the parent's, which may first rebuild its own. World setters convert into the parent's
 * space and go through the local setters. Reparenting moves the transform between lists, then
 * keeps either its world or its local pose.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// Shared by all transforms. SetParent raises it twice, on unlinking and on linking, so compare it
// for equality rather than counting moves.
uint64_t g_hierarchyGeneration = 0;
}  // namespace

uint64_t Transform::hierarchyGeneration() { return g_hierarchyGeneration; }

// Walks the whole subtree even where the flags are already set, because version_ must grow on
// every change, whether or not the world values were read in between.
void Transform::MarkDirty() {
    ++version_;
    matrixDirty_ = rotationDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (matrixDirty_) RefreshMatrix();
    return world_;
}

void Transform::RefreshMatrix() const {
    // Scale applies first, then rotation, then translation: with position (10, 0, 0), scale 2 and
    // no rotation, the local point (1, 0, 0) lands at (12, 0, 0).
    const Matrix4x4 local = MultiplyMatrices(
        MultiplyMatrices(glm::translate(Matrix4x4(1.0f), localPosition_), glm::mat4_cast(localRotation_)),
        glm::scale(Matrix4x4(1.0f), localScale_));
    world_ = parent_ ? MultiplyMatrices(parent_->localToWorldMatrix(), local) : local;
    matrixDirty_ = false;
}

void Transform::RefreshRotationAndScale() const {
    if (parent_) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    rotationDirty_ = false;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return InvertMatrix(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    if (rotationDirty_) RefreshRotationAndScale();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (rotationDirty_) RefreshRotationAndScale();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times q.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto indexIn = [this](const auto& list) {
        const auto it = std::find(list.begin(), list.end(), this);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    return parent_ ? indexIn(parent_->children_) : indexIn(gameObject().scene()->roots());
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        list.push_back(this);
    } else if (Scene* s = gameObject().scene()) {
        s->MoveRootToEnd(this);
    }
}

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// a transform as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

// Leaves the transform in no list and its cached values unmarked; SetParent links it and calls
// MarkDirty afterwards.
void Transform::DetachFromParent() {
    ++g_hierarchyGeneration;
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        parent_ = nullptr;
    } else if (Scene* s = gameObject().scene()) {
        s->RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read while the old parent is still linked, since a stale value refreshed after the detach
    // would be derived without it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    ++g_hierarchyGeneration;
    if (newParent) newParent->children_.push_back(this);
    else if (Scene* s = gameObject().scene()) s->AddRoot(this);
    if (worldPositionStays) {
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives 3; under a parent scale of 0 the
        // world value is taken as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    // Comes last, with the new parent and pose in place; a root has nothing above it to switch it
    // off.
    gameObject().UpdateActiveInHierarchy(newParent ? newParent->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
