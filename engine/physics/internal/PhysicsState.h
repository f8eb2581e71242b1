// What the physics world keeps per collider and per rigid body, beside the components: the
// Bullet objects and the versions they were last built from.
//
// Two Bullet worlds are kept. The dynamics world holds the rigid bodies (a compound of their
// solid volumes each) and the solid volumes without a body; it moves bodies and resolves solid
// contacts. The query world holds one volume object per collider, solid or trigger, placed as
// its transform stands; ray casts and trigger contacts are found there and nothing is pushed.
#pragma once

#include "engine/math/Math.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

class btDiscreteDynamicsWorld;

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::internal {

struct BodyState;

// Groups in the dynamics world: bodies that move, bodies moved only by their transforms, and
// solid volumes without a body.
constexpr int DYNAMIC_GROUP = 1 << 0;
constexpr int KINEMATIC_GROUP = 1 << 1;
constexpr int FIXED_GROUP = 1 << 2;

constexpr uint64_t NEVER = std::numeric_limits<uint64_t>::max();

struct ColliderState {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, kept for the check of every step
    uint64_t id = 0;  // the collider's instance id: the order of creation
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject volume;                       // in the query world
    std::unique_ptr<btCollisionObject> fixedSolid;  // in the dynamics world: solid, without a body
    BodyState* body = nullptr;
    bool trigger = false;
    bool inWorlds = false;
    bool outOfBounds = false;  // left out of both worlds until its object is back in bounds
    btTransform inBody = btTransform::getIdentity();  // place in the body's object frame (solid volumes of a body)

    // What the Bullet objects were built from.
    uint64_t transformVersion = NEVER;
    uint32_t shapeVersion = 0;
    uint64_t bodyGeneration = NEVER;
    Vector3 scale{0, 0, 0};

    // The owner found last and the body set and hierarchy it was found in.
    BodyState* owner = nullptr;
    uint64_t ownerBodyGeneration = NEVER;
    uint64_t ownerHierarchyGeneration = NEVER;
};

struct BodyState {
    explicit BodyState(Rigidbody& rb);
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;

    /// Reads the object's pose; true when it moved since the body last saw or wrote it.
    bool ReadObjectPose();
    /// Remakes the compound, the mass properties and the kinematic flag, and puts the body
    /// (back) into `world` at the object's pose.
    void Rebuild(btDiscreteDynamicsWorld& world, const btVector3& gravity);
    /// Gravity and constraints; motion along frozen axes stops.
    void ApplySettings(const btVector3& gravity);
    /// Puts the body where its object stands, keeping its velocity.
    void Teleport(btDiscreteDynamicsWorld& world);
    /// Velocities set from outside and pending forces, for a step of `dt` seconds.
    void ApplyMotion(float dt);
    /// Writes the simulated pose and velocities back to the component and its transform.
    void WriteBack();
    void RemoveFrom(btDiscreteDynamicsWorld& world);

    Rigidbody* rigidbody;
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> solids;                    // the volumes in the compound
    btTransform centerOfMass = btTransform::getIdentity();  // in the object's frame
    btTransform objectPose = btTransform::getIdentity();    // as last read from or written to the transform
    btVector3 freeLinear{1, 1, 1};                          // 0 on frozen axes
    btVector3 freeAngular{1, 1, 1};
    bool needsRebuild = true;  // volumes, mass or kinematic flag changed
    bool inWorld = false;
    bool kinematic = false;  // as built
    float mass = 0;          // as built
    uint32_t settingsVersion = 0;
    uint32_t velocityVersion = 0;
    uint64_t transformVersion = NEVER;

    bool dynamic() const { return !kinematic; }
};

/// The state a Bullet object of the query world stands for.
inline ColliderState& StateOf(const btCollisionObject& object) {
    return *static_cast<ColliderState*>(object.getUserPointer());
}

}  // namespace engine::internal
