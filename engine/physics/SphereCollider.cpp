#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder& t) { t.Field("radius", &SphereCollider::_radius); }

void SphereCollider::SetRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

}  // namespace engine
