/*
 * Checks how bodies move: each test sets up one body, runs a counted number of steps of 0.02 s,
 * and compares velocity and position with values worked out by hand. The fixture's helper turns
 * gravity off unless asked, so a test that expects a fall says so or adds the component itself to
 * get the default settings. Forces are queued between steps and take effect in the next one, so
 * results are read only after stepping.
 */
#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"

#include <cmath>

using namespace engine;

namespace {

using C = RigidbodyConstraints;
constexpr float G = 9.81f;
using physics_test::STEP;

class Rigidbodies : public physics_test::PhysicsTest {};

TEST_F(Rigidbodies, ABodyAddedAtRunTimeHasTheDefaultSettings) {
    GameObject* go = Box("item", {0, 0, 0}, {1, 1, 1}, true);
    // The volume takes part in a step on its own first, so the body joins an object that physics
    // already knows.
    Steps(1);
    auto* rb = go->AddComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), C::None);
    EXPECT_EQ(world.gravity(), Vector3(0, -9.81f, 0));
}

TEST_F(Rigidbodies, AnUpwardForceOf450OnANewBodyGives9UnitsPerSecondAfterOneStep) {
    // The spatula: a body added at run time with default settings, one plain force.
    GameObject* go = Box("item", {0, 5, 0}, {1, 1, 1}, true);
    auto* rb = go->AddComponent<Rigidbody>();
    // 450 over 0.02 s on a mass of 1 gives 9. Gravity takes 0.196 in the same step, which leaves
    // 8.804, and after the second step 8.608.
    rb->AddForce({0, 450, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 9.0f - G * STEP, 1e-4f) << "9 from the force, less one step of gravity";
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 9.0f - 2 * G * STEP, 1e-4f) << "the force acts in one step only";
    EXPECT_GT(go->transform().position().y, 5.0f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedSpeed;  // after one step of 0.02 s, without gravity
};

class ForceModes : public physics_test::PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheModeSays) {
    GameObject* go = ctx.Create("body");
    Rigidbody* rb = Body(go);
    rb->SetMass(GetParam().mass);
    rb->AddForce({0, 450, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, GetParam().expectedSpeed, 1e-3f);
    // The new speed already moves the body within the same step: 9 units per second for 0.02 s
    // gives 0.18. Moving with the old speed would leave it at zero.
    EXPECT_NEAR(go->transform().position().y, GetParam().expectedSpeed * STEP, 1e-4f);
}

// Force and Impulse are divided by the mass, Acceleration and VelocityChange are not. Force and
// Acceleration also act over the step length: 450 * 0.02 / 2 is 4.5 for a Force on mass 2, while
// an Impulse on the same mass gives 225.
INSTANTIATE_TEST_SUITE_P(Cases, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 1, 9}, ForceCase{ForceMode::Force, 2, 4.5f},
                                           ForceCase{ForceMode::Acceleration, 2, 9},
                                           ForceCase{ForceMode::Impulse, 1, 450},
                                           ForceCase{ForceMode::Impulse, 2, 225},
                                           ForceCase{ForceMode::VelocityChange, 2, 450}));

TEST_F(Rigidbodies, KinematicBodiesIgnoreGravityAndForces) {
    GameObject* go = ctx.Create("body");
    // Gravity is switched on here, so the body standing still shows that both gravity and the
    // impulse are ignored.
    Rigidbody* rb = Body(go, true);
    rb->SetIsKinematic(true);
    rb->AddForce({0, 450, 0}, ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(go->transform().position(), Vector3(0, 0, 0));
}

TEST_F(Rigidbodies, AFrozenHeightHoldsUnderGravityAndForces) {
    GameObject* go = Box("player", {0, 1, 0});
    Rigidbody* rb = Body(go, true, C::FreezePositionY | C::FreezeRotation);
    // With a mass of 1 the impulse gives 3 units per second along x, so ten steps cover 0.6. The
    // much larger part along y must vanish entirely, which is why the height is compared exactly.
    rb->AddForce({3, 300, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_EQ(go->transform().position().y, 1.0f);
    EXPECT_NEAR(go->transform().position().x, 3.0f * 10 * STEP, 1e-4f) << "the other axes stay free";
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(Rigidbodies, WithRotationFrozenAboutXAndYTheBodyTurnsAboutZOnly) {
    GameObject* go = Box("player", {0, 0, 0});
    Rigidbody* rb = Body(go, false, C::FreezeRotationX | C::FreezeRotationY);
    rb->SetAngularVelocity({1, 1, 1});
    Steps(25);  // half a second at 1 rad/s
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(rb->angularVelocity().z, 1.0f, 1e-4f);
    const Vector3 euler = go->transform().eulerAngles();
    // Euler angles may come back just under 360 for a tiny negative turn. DeltaAngle takes the
    // short way round, so 359.999 counts as close to zero.
    EXPECT_NEAR(DeltaAngle(0, euler.x), 0.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(0, euler.y), 0.0f, 1e-3f);
    // Half a second at 1 rad/s is 0.5 rad, about 28.6 degrees.
    EXPECT_NEAR(DeltaAngle(0, euler.z), glm::degrees(0.5f), 0.05f);
}

TEST_F(Rigidbodies, ConstraintsAndGravityChangeAtRunTime) {
    // A rolling section: height frozen, then free with gravity, then frozen again.
    GameObject* go = Box("player", {0, 2, 0});
    Rigidbody* rb = Body(go, false, C::FreezePositionY | C::FreezeRotation);
    Steps(5);
    EXPECT_EQ(go->transform().position().y, 2.0f);

    rb->SetUseGravity(true);
    // The new set replaces the old one as a whole: the height becomes free because it is no longer
    // named, and so does the turn about z.
    rb->SetConstraints(C::FreezeRotationX | C::FreezeRotationY);
    Steps(10);
    EXPECT_LT(go->transform().position().y, 2.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);

    rb->SetUseGravity(false);
    rb->SetConstraints(C::FreezePositionY | C::FreezeRotation);
    // Read before the next steps, while the body still had its downward speed. Freezing has to
    // drop that speed too, or the body would sink further.
    const float height = go->transform().position().y;
    Steps(5);
    EXPECT_EQ(go->transform().position().y, height) << "a fall under way stops when the height is frozen";
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(Rigidbodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* go = ctx.Create("body");
    Rigidbody* rb = Body(go);
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    // Written between two steps. The body goes on from the new place with its old speed, so one
    // more step at 1 unit per second ends at 10.02.
    go->transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, 10.0f + STEP, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
}

TEST_F(Rigidbodies, AMassNotAboveZeroIsRefused) {
    Rigidbody* rb = Body(ctx.Create("body"));
    // Refused with a warning, and the previous mass of 1 stays in force.
    rb->SetMass(0);
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(ctx.log().Contains("not above zero", LogLevel::Warning));
}

TEST_F(Rigidbodies, ADisabledBodyStandsStillAndItsVolumesBecomeStatic) {
    GameObject* go = Box("body", {0, 0, 0});
    Rigidbody* rb = Body(go, true);
    rb->SetEnabled(false);
    Steps(5);
    EXPECT_EQ(go->transform().position(), Vector3(0, 0, 0));
    // While the body is disabled its volume no longer belongs to it and so counts as static.
    EXPECT_EQ(go->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Enabling it again is enough to make the body fall, with no need to add it anew.
    rb->SetEnabled(true);
    Steps(5);
    EXPECT_LT(go->transform().position().y, 0.0f);
}

}  // namespace
