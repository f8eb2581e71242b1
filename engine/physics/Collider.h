// Collider: the volume of an object for contacts and ray casts. A solid volume stops bodies; a
// trigger volume only reports contacts (OnTriggerEnter) and never pushes anything.
// The volume's centre and size are in the object's local space, so the object's scale applies.
// A collider belongs to the nearest enabled Rigidbody on its object or above it and moves with
// that body; without one it is static. Disabled colliders and inactive objects take no part.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string>

namespace engine {

class Rigidbody;
namespace internal {
struct ColliderState;
class PhysicsScene;
}  // namespace internal

class Collider : public Component {
    ENGINE_COMPONENT(Collider, "Collider", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// Centre of the volume in the object's local space.
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);

    bool isTrigger() const { return _isTrigger; }
    /// Switches between a trigger volume and a solid one; takes effect at the next physics step.
    void SetIsTrigger(bool value);

    /// The body this volume moves with (the nearest enabled one on its object or above), or null.
    Rigidbody* attachedRigidbody() const;

    /// Grows on every change of the volume's shape, centre or trigger flag.
    uint32_t shapeVersion() const { return shapeVersion_; }

    /// Largest size and largest distance of the centre from the world's origin, in world units,
    /// of a volume that takes part in physics. The broadphase works in single precision and fails
    /// on volumes far beyond it, so such a volume (or one that is not finite) is left out.
    static constexpr float MAX_WORLD_EXTENT = 1e4f;
    /// Why the volume, as its object stands now, is left out of physics; empty when it is not.
    std::string BoundsProblem() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    void MarkShapeChanged() { ++shapeVersion_; }
    /// The volume's largest edge, diameter or length in the object's local space, before its scale.
    virtual float LocalExtent() const = 0;

private:
    friend class internal::PhysicsScene;
    Vector3 _center{0, 0, 0};
    bool _isTrigger = false;
    uint32_t shapeVersion_ = 0;
    internal::ColliderState* physicsState_ = nullptr;  // set while the physics world holds this volume
};

}  // namespace engine
