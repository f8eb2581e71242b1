// The ray cast through the query world: the first volume on an allowed layer whose surface the
// ray meets from outside.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine::internal {

class FirstHit final : public btCollisionWorld::RayResultCallback {
public:
    FirstHit(const btVector3& from, int layerMask) : from_(from), layerMask_(static_cast<unsigned>(layerMask)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    /// World-space unit normal at the hit.
    const btVector3& normal() const { return normal_; }

private:
    btVector3 from_;
    unsigned layerMask_;
    btVector3 normal_{0, 0, 0};
};

}  // namespace engine::internal
