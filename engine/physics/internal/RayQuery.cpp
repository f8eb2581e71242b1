/*
 * Filters a ray's candidates before the exact hit test, by their collider's liveness and layer.
 */
#include "engine/physics/internal/RayQuery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine::internal {

namespace {
constexpr int LAYER_COUNT = 32;
}

bool LayerMaskedRay::needsCollision(btBroadphaseProxy* proxy) const {
    const Collider& c = *StateOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject)).collider;
    const int layer = c.gameObject().layer();
    // The range test must precede the shift, which is undefined for a negative layer or one past
    // 31.
    return c.IsAlive() && layer >= 0 && layer < LAYER_COUNT && (layerMask_ & (1u << layer)) != 0;
}

}  // namespace engine::internal
