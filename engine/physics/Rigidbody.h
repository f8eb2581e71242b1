// Rigidbody: makes its object move under physics. A dynamic body falls under gravity, takes
// forces and is stopped by solid volumes; a kinematic one is moved only through its transform
// and pushes dynamic bodies aside. Moving the object through its transform teleports the body
// at the next physics step (keeping its velocity); a dynamic body moved into a static or
// kinematic solid volume is pushed back out of it, along its free axes. The volumes of the object and of its children without a body of their
// own belong to this body.
// Defaults, as a body added at run time gets them: mass 1, gravity on, not kinematic, no constraints.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

namespace internal {
struct BodyState;
class PhysicsScene;
}  // namespace internal

/// How AddForce changes a body's velocity.
enum class ForceMode : int {
    Force = 0,           ///< continuous force in newtons: velocity grows by force / mass × step
    Acceleration = 1,    ///< continuous acceleration in units/s², whatever the mass: by value × step
    Impulse = 2,         ///< instant impulse in newton-seconds: velocity grows by value / mass
    VelocityChange = 3,  ///< instant change of velocity, whatever the mass: by value
};

/// Degrees of freedom a body keeps still, along or about the world axes. Flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody, "Rigidbody", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// Mass in kilograms; must be above zero.
    float mass() const { return _mass; }
    void SetMass(float kilograms);

    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);

    RigidbodyConstraints constraints() const { return _constraints; }
    /// Takes effect at the next physics step; motion along newly frozen axes stops at once then.
    void SetConstraints(RigidbodyConstraints value);

    /// World units per second, as of the last physics step (or as last set).
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& value);
    /// Radians per second about the world axes, as of the last physics step (or as last set).
    const Vector3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& value);

    /// Adds a force (world space) applied in the next physics step; the mode says how it is
    /// scaled (see ForceMode), the mass is the one at the call. Ignored by kinematic bodies and
    /// by bodies out of play (inactive, disabled, or without a PhysicsWorld).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::PhysicsScene;
    friend struct internal::BodyState;
    /// The mass, or 1 when a scene gave one that is not above zero.
    float SafeMass() const { return _mass > 0.0f ? _mass : 1.0f; }

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    uint32_t settingsVersion_ = 0;  // mass, gravity, kinematic flag, constraints
    uint32_t velocityVersion_ = 0;  // set from outside the simulation
    // Velocity change waiting for the next step: per second of step, and at once.
    Vector3 pendingAcceleration_{0, 0, 0};
    Vector3 pendingVelocityChange_{0, 0, 0};
    internal::BodyState* physicsState_ = nullptr;  // set while the physics world simulates this body
};

}  // namespace engine
