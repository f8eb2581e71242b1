// CapsuleCollider: a capsule volume lying along one local axis. `height` is the whole length,
// caps included; the object's scale along that axis scales the height, the larger of the two
// other axes scales the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// The local axis a capsule lies along.
enum class CapsuleDirection : int { XAxis = 0, YAxis = 1, ZAxis = 2 };

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, "CapsuleCollider", Collider)
public:
    static void Reflect(TypeBuilder& t);

    float radius() const { return _radius; }
    void SetRadius(float value);
    /// Whole length along `direction`, caps included; never less than twice the radius in effect.
    float height() const { return _height; }
    void SetHeight(float value);
    CapsuleDirection direction() const { return _direction; }
    void SetDirection(CapsuleDirection value);

private:
    float LocalExtent() const override;
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::YAxis;
};

}  // namespace engine
