#include "engine/physics/internal/RayQuery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/ColliderShape.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine::internal {

namespace {
constexpr int LAYER_COUNT = 32;
}

bool FirstHit::needsCollision(btBroadphaseProxy* proxy) const {
    const Collider& c = *StateOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject)).collider;
    const int layer = c.gameObject().layer();
    return c.IsAlive() && layer >= 0 && layer < LAYER_COUNT && (layerMask_ & (1u << layer)) != 0;
}

btScalar FirstHit::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    // A ray that starts inside a volume does not see that volume.
    if (ShapeContains(*StateOf(object).shape, object.getWorldTransform(), from_)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = &object;
    normal_ = normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    normal_.safeNormalize();
    return result.m_hitFraction;
}

}  // namespace engine::internal
