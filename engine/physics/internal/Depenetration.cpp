#include "engine/physics/internal/Depenetration.h"

#include "engine/physics/internal/PhysicsState.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::internal {

namespace {

// Overlaps this shallow are left to the solver; pushing them out would only make resting bodies jitter.
constexpr btScalar SLOP = 1e-3f;
// Corners between two solids need a push per side.
constexpr int MAX_PUSHES = 4;

// Finds the contact whose separation moves the body furthest along its free axes.
class DeepestContact : public btCollisionWorld::ContactResultCallback {
public:
    DeepestContact(const btCollisionObject& self, const btVector3& freeAxes) : self_(self), freeAxes_(freeAxes) {
        m_collisionFilterGroup = DYNAMIC_GROUP;
        m_collisionFilterMask = FIXED_GROUP | KINEMATIC_GROUP;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -point.getDistance();
        if (depth <= SLOP) return 0;
        // The normal points from the second object towards the first.
        const btScalar side = a->getCollisionObject() == &self_ ? 1.0f : -1.0f;
        const btVector3 candidate = point.m_normalWorldOnB * (depth * side) * freeAxes_;
        if (candidate.length2() > push_.length2()) push_ = candidate;
        return 0;
    }

    const btVector3& push() const { return push_; }

private:
    const btCollisionObject& self_;
    btVector3 freeAxes_;
    btVector3 push_{0, 0, 0};
};

}  // namespace

void PushOutOfSolids(btDiscreteDynamicsWorld& world, btRigidBody& body, const btVector3& freeAxes) {
    for (int i = 0; i < MAX_PUSHES; ++i) {
        DeepestContact deepest(body, freeAxes);
        world.contactTest(&body, deepest);
        if (deepest.push().length2() <= SLOP * SLOP) return;
        btTransform pose = body.getWorldTransform();
        pose.setOrigin(pose.getOrigin() + deepest.push());
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        world.updateSingleAabb(&body);
    }
}

}  // namespace engine::internal
