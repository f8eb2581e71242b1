// The Bullet shape of a collider at a given world scale, and the few questions the facility
// asks of such a shape.
#pragma once

#include "engine/math/Math.h"

#include <memory>

class btCollisionShape;

namespace engine {
class Collider;
}

namespace engine::internal {

/// A box, sphere or capsule sized by the collider's fields and the object's world scale.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vector3& worldScale);

/// The shape's volume in cubic world units; a body's mass is spread over its volumes by it.
float ShapeVolume(const btCollisionShape& shape);

}  // namespace engine::internal
