/*
 * Registers a collider with the engine's physics world while it is enabled, and works out which
 * body carries it and whether its volume can be simulated. The setters only store a value and
 * raise the shape version; they do not touch the simulation. LocalExtent, supplied by the concrete
 * shape, feeds the size check.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void Collider::Reflect(TypeBuilder& t) {
    t.Field("center", &Collider::_center);
    t.Field("isTrigger", &Collider::_isTrigger);
}

void Collider::SetCenter(const Vector3& value) {
    _center = value;
    MarkShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    MarkShapeChanged();
}

std::string Collider::BoundsProblem() const {
    const auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const Vector3 scale = transform().lossyScale();
    // Tested first, because std::max can pass over a NaN axis and the size would then look valid.
    if (!finite(scale)) return "its world scale is not finite";
    // The largest scale axis counts whatever the shape's direction, so an extent of 2 under scale
    // (1, 6000, 1) becomes 12000 and is rejected.
    const float size = LocalExtent() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (!std::isfinite(size)) return "its size in the world is not finite";
    if (size > MAX_WORLD_EXTENT) return fmt::format("its size {} in the world is more than {} units", size, MAX_WORLD_EXTENT);
    const Vector3 centre = transform().TransformPoint(_center);
    if (!finite(centre)) return "its centre in the world is not finite";
    if (std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)}) > MAX_WORLD_EXTENT)
        return fmt::format("its centre ({}, {}, {}) is more than {} units from the origin", centre.x, centre.y, centre.z,
                           MAX_WORLD_EXTENT);
    return {};
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled body does not end the search; the climb goes on to the parent.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    // Without a world nothing is registered; a PhysicsWorld made later picks up enabled colliders
    // itself.
    if (PhysicsWorld* world = Engine::Current().GetSubsystem<PhysicsWorld>()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = Engine::Current().GetSubsystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
