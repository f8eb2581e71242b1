// PhysicsScene: the Bullet side of a PhysicsWorld. It keeps a state per collider and per body,
// brings changed transforms and settings into the two Bullet worlds, steps the simulation,
// writes bodies back and finds the trigger contacts that began (see PhysicsState.h).
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/PhysicsState.h"
#include "engine/physics/internal/TreeBalancer.h"
#include "engine/physics/internal/TriggerTracker.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::internal {

class PhysicsScene {
public:
    explicit PhysicsScene(const Vector3& gravity);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& value);

    /// Brings transforms and settings in, steps by `dt` seconds, writes bodies back and finds
    /// the trigger contacts that began (read them with TakeBeganContacts).
    void Step(float dt);
    /// The contacts found by the last step, in delivery order; the list is left empty.
    std::vector<TriggerContact> TakeBeganContacts() { return std::exchange(began_, {}); }

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      int layerMask);

private:
    /// Bullet's pools of contact manifolds and pair algorithms, 256 each rather than Bullet's
    /// 4,096 (4 MB held from the start): a level has a few dozen pairs in contact at once, and
    /// past the pools Bullet takes from the heap.
    static btDefaultCollisionConstructionInfo SizedPools();
    /// Before the step only the dynamics world is read, so trigger volumes that merely moved are
    /// left where they are until the sync after it; after the step every volume is brought in.
    enum class SyncPoint { BeforeStep, AfterStep };
    void SyncColliders(SyncPoint point);
    bool UpToDate(const ColliderState& s) const;
    bool OnlyMovedInQueryWorld(ColliderState& s);
    void SyncCollider(ColliderState& s);
    BodyState* OwnerOf(ColliderState& s);
    BodyState* FindOwner(const Collider& collider) const;
    void PlaceVolume(ColliderState& s);
    void Attach(ColliderState& s);
    void Detach(ColliderState& s);
    void SyncBodies(float dt);
    void WriteBackBodies();
    void SyncForQueries();
    void MarkQueriesSynced();
    void InvalidateQueries() { syncedFrame_ = -1; }

    // The worlds are built from the parts declared before them.
    btDefaultCollisionConfiguration configuration_{SizedPools()};
    btCollisionDispatcher dynamicsDispatcher_{&configuration_};
    btDbvtBroadphase dynamicsBroadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dynamicsDispatcher_, &dynamicsBroadphase_, &solver_, &configuration_};
    btCollisionDispatcher queryDispatcher_{&configuration_};
    btDbvtBroadphase queryBroadphase_;
    btCollisionWorld query_{&queryDispatcher_, &queryBroadphase_, &configuration_};
    TriggerPairFilter pairFilter_;
    TriggerTracker triggers_;
    TreeBalancer queryTrees_;

    std::vector<std::unique_ptr<ColliderState>> colliders_;  // in the order they came into play
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::unordered_map<const GameObject*, BodyState*> bodyByObject_;
    uint64_t bodyGeneration_ = 0;  // grows whenever a body comes or goes: volumes look for their owner again
    Vector3 gravity_;
    std::vector<TriggerContact> began_;
    std::vector<BodyState*> teleported_;
    // The query world is brought up to date once per step and once per frame, at the first query.
    uint64_t stepCount_ = 0;
    long long syncedFrame_ = -1;
    uint64_t syncedStep_ = 0;
};

}  // namespace engine::internal
