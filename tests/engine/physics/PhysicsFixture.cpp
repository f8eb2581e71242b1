/*
 * Sets up the physics world the tests share: the constructor fixes the step length and empties the
 * journal, and the helpers then add objects and advance the engine by frames of that same length.
 */
#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"

namespace physics_test {

using namespace engine;

// The static list outlives a single test, so entries would carry over if the fixture did not clear
// it.
std::vector<std::string>& ContactRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void ContactRecorder::OnTriggerEnter(Collider& other) {
    Journal().push_back(gameObject().name() + "<" + other.gameObject().name());
}

void Mover::FixedUpdate() { transform().SetPosition(transform().position() + step); }

// `world` is taken from `ctx`, which must therefore stay declared before it.
PhysicsTest::PhysicsTest() : world(ctx.engine().AddSubsystem<PhysicsWorld>()) {
    Time::SetFixedDeltaTime(STEP);
    ContactRecorder::Journal().clear();
}

void PhysicsTest::Steps(int n) { ctx.engine().StepFrames(n, STEP); }

GameObject* PhysicsTest::Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = ctx.Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

Rigidbody* PhysicsTest::Body(GameObject* go, bool gravity, RigidbodyConstraints constraints) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(gravity);
    rb->SetConstraints(constraints);
    return rb;
}

}  // namespace physics_test
