/*
 * Stores a box's edge lengths, gives the longest as its extent and marks the shape as changed on
 * resize.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ReflectionImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Signs are dropped, so (1, -3, 2) gives 3.
float BoxCollider::LocalExtent() const { return std::max({std::abs(_size.x), std::abs(_size.y), std::abs(_size.z)}); }

void BoxCollider::Reflect(TypeBuilder& t) { t.Field("size", &BoxCollider::_size); }

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    MarkShapeChanged();
}

}  // namespace engine
