#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder& t) { t.Field("size", &BoxCollider::_size); }

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    MarkShapeChanged();
}

}  // namespace engine
