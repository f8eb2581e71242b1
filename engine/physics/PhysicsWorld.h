// PhysicsWorld: the physics facility of one engine, on Bullet. Add it once at start-up:
// `engine.AddSubsystem<engine::PhysicsWorld>()`; it takes in the colliders and bodies that are
// already in play and every one enabled later.
//
// Each physics step (FixedStep, after every component's FixedUpdate), in this order:
//   1. volumes and bodies whose transforms changed are brought into the simulation; a dynamic
//      body moved through its transform into a solid volume is pushed back out of it;
//   2. pending forces and velocities set from outside are applied;
//   3. the simulation advances by exactly one step of dt;
//   4. dynamic bodies write their poses back to their transforms;
//   5. trigger contacts that began in this step are delivered: OnTriggerEnter(other) on every
//      enabled component of each side's object, and of the object of the body the side belongs
//      to when that is another object. Pairs go in the order of their volumes' creation (lower
//      creation id first, within the pair too); each pair enters once and must part (separate,
//      be disabled or turn solid on both sides) before it can enter again.
// A contact needs a trigger volume on at least one side and a body on at least one side, and
// never joins two volumes of the same body.
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <optional>

namespace engine {

class Collider;
class Rigidbody;
namespace internal {
class PhysicsScene;
}

class PhysicsWorld final : public Subsystem {
public:
    static constexpr Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of bodies that use gravity, in units/s².
    const Vector3& gravity() const;
    void SetGravity(const Vector3& value);

    /// See Physics::Raycast.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      int layerMask);

    void FixedStep(float dt) override;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void AdoptObjectsInPlay();
    void DeliverTriggerContacts();

    std::unique_ptr<internal::PhysicsScene> scene_;
};

}  // namespace engine
