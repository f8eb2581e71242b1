// The ray cast through the query world: the nearest volume on a layer of the mask. Bullet
// already leaves out a volume that holds the ray's origin.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine::internal {

class LayerMaskedRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerMaskedRay(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(static_cast<unsigned>(layerMask)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    unsigned layerMask_;
};

}  // namespace engine::internal
