// A fresh engine with a PhysicsWorld at a fixed step of 0.02 s, one physics step per frame,
// and small helpers to build volumes, bodies and contact recorders.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

/// The length of every physics step in these tests, in seconds.
constexpr float STEP = 0.02f;

/// Writes "receiver<other" for every trigger enter into a journal shared by all recorders.
class ContactRecorder : public engine::Component {
    ENGINE_COMPONENT(ContactRecorder, "ContactRecorder", engine::Component)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    static std::vector<std::string>& Journal();
};

/// Moves its object through its transform by `step` world units every physics step.
class Mover : public engine::Component {
    ENGINE_COMPONENT(Mover, "Mover", engine::Component)
public:
    void FixedUpdate() override;
    engine::Vector3 step{0, 0, 0};
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();

    /// Runs `n` frames of one physics step each.
    void Steps(int n);
    /// An object with a box volume, at `position`, not yet with a body.
    engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size = {1, 1, 1}, bool trigger = false);
    /// A body for `go` with gravity as given and the given constraints.
    engine::Rigidbody* Body(engine::GameObject* go, bool gravity = false,
                            engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None);

    testing_support::TestContext ctx;
    engine::PhysicsWorld& world;
};

}  // namespace physics_test
