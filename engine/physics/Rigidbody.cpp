/*
 * Holds a body's settings and the motion asked for from outside, without touching the simulation.
 * Settings and velocities each have a version counter that BodyState uses to keep track of
 * changes, while forces pile up in two pending sums that BodyState::ApplyMotion uses and clears.
 * Enabling and disabling add the body to the physics world or take it out, if there is one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::Reflect(TypeBuilder& t) {
    t.Field("mass", &Rigidbody::_mass);
    t.Field("useGravity", &Rigidbody::_useGravity);
    t.Field("isKinematic", &Rigidbody::_isKinematic);
    t.Field("constraints", &Rigidbody::_constraints);
}

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated test so that NaN is refused too.
    if (!(kilograms > 0.0f)) {
        Log::Warning(fmt::format("A mass of {} for {} is not above zero; it stays {}.", kilograms, name(), _mass));
        return;
    }
    _mass = kilograms;
    ++settingsVersion_;
}

void Rigidbody::SetUseGravity(bool value) {
    _useGravity = value;
    ++settingsVersion_;
}

void Rigidbody::SetIsKinematic(bool value) {
    _isKinematic = value;
    ++settingsVersion_;
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    _constraints = value;
    ++settingsVersion_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    velocity_ = value;
    ++velocityVersion_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    angularVelocity_ = value;
    ++velocityVersion_;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // With mass 2, a Force of 10 adds 5 units/s², worth 0.1 units/s over a step of 0.02 s, while
    // an Impulse of 10 adds 5 units/s at once.
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / SafeMass(); break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / SafeMass(); break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = Engine::Current().GetSubsystem<PhysicsWorld>()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = Engine::Current().GetSubsystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
