// Physics: the static face of the current engine's PhysicsWorld (ray casts, gravity), and the
// registration of the physics component types. Without a PhysicsWorld an error is logged once
// and the calls do nothing.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <optional>

namespace engine {

struct Physics {
    /// The layer ray casts leave out by default.
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    /// Every layer but IGNORE_RAYCAST_LAYER.
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);

    /// The first volume along the ray within `maxDistance` world units, on a layer of
    /// `layerMask` (bit n for layer n). Trigger volumes are hit; a volume that holds the origin
    /// is not. The ray sees the transforms as they stood at the last physics step or at the
    /// first query of the frame, whichever came later. `direction` need not be unit length.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                             int layerMask = DEFAULT_RAYCAST_LAYERS);

    /// Acceleration of bodies that use gravity, in units/s² (default 0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
};

/// Makes BoxCollider, SphereCollider, CapsuleCollider and Rigidbody loadable from scene files.
void RegisterPhysicsTypes();

}  // namespace engine
