// RaycastHit: where a ray met a volume first.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    /// World position where the ray met the volume's surface.
    Vector3 point{0, 0, 0};
    /// World-space unit normal of the surface at `point`, facing the ray's origin.
    Vector3 normal{0, 0, 0};
    /// World units from the ray's origin to `point`.
    float distance = 0;
    /// The body the volume belongs to, if any.
    Ref<Rigidbody> rigidbody;
    /// The owner of the volume: the body's object when it belongs to one, else its own object.
    Ref<Transform> transform;
};

}  // namespace engine
