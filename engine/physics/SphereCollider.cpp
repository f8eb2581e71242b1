/*
 * Gives a ball's diameter as its local extent, ignoring the radius's sign, and marks the shape
 * changed whenever the radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ReflectionImpl.h"

#include <cmath>

namespace engine {

float SphereCollider::LocalExtent() const { return 2 * std::abs(_radius); }

void SphereCollider::Reflect(TypeBuilder& t) { t.Field("radius", &SphereCollider::_radius); }

void SphereCollider::SetRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

}  // namespace engine
