// SphereCollider: a ball volume. The largest axis of the object's scale scales the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider, "SphereCollider", Collider)
public:
    static void Reflect(TypeBuilder& t);

    /// Radius in the object's local units, before the object's scale.
    float radius() const { return _radius; }
    void SetRadius(float value);

private:
    float LocalExtent() const override;
    float _radius = 0.5f;
};

}  // namespace engine
