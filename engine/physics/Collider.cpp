#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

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

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = Engine::Current().GetSubsystem<PhysicsWorld>()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = Engine::Current().GetSubsystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
