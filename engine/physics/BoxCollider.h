// BoxCollider: a box volume, centred on `center`, with edges `size` long in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider, "BoxCollider", Collider)
public:
    static void Reflect(TypeBuilder& t);

    /// Edge lengths along the object's local x, y and z, before the object's scale.
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& value);

private:
    float LocalExtent() const override;
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
