/*
 * Stores a capsule's radius, height and direction, and raises the inherited shape version on each
 * set so that the change can be noticed.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ReflectionImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A height of 2 with radius 1.5 gives 3, because the caps alone are that long.
float CapsuleCollider::LocalExtent() const { return std::max(std::abs(_height), 2 * std::abs(_radius)); }

void CapsuleCollider::Reflect(TypeBuilder& t) {
    t.Field("radius", &CapsuleCollider::_radius);
    t.Field("height", &CapsuleCollider::_height);
    t.Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    _direction = value;
    MarkShapeChanged();
}

}  // namespace engine
