/*
 * Builds small scenes of colliders and bodies, runs a fixed number of physics steps and checks
 * where each body ends up. A scene is complete before its first step, except where a test adds a
 * body, turns a trigger solid or disables a collider between steps to see the simulation follow
 * the change. Expected heights come from geometry: with the floor's top at y = 0, a resting centre
 * lies half its volume's height above it. Tolerances leave room for the solver's settling.
 */
#include "PhysicsFixture.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::Mover;

namespace {

using C = RigidbodyConstraints;

class SolidContacts : public physics_test::PhysicsTest {
protected:
    /// A floor whose top is at y = 0.
    GameObject* Floor() { return Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

TEST_F(SolidContacts, AWallStopsABodyMovedSidewaysIntoIt) {
    // The runner: no gravity, height and rotation frozen, moved through its transform.
    GameObject* wall = Box("wall", {3, 0, 0}, {1, 4, 4});  // left face at x = 2.5
    GameObject* runner = Box("runner", {0, 0, 0});
    Body(runner, false, C::FreezePositionY | C::FreezeRotation);
    // Unhindered, 60 steps of 0.07 would carry the runner to x = 4.2, through the wall. Its half
    // width of 0.5 against the face at 2.5 holds its centre at 2.0.
    runner->AddComponent<Mover>()->step = {0.07f, 0, 0};
    Steps(60);
    EXPECT_NEAR(runner->transform().position().x, 2.0f, 0.01f) << "its right face rests on the wall's left face";
    EXPECT_EQ(runner->transform().position().y, 0.0f);
    EXPECT_NEAR(runner->GetComponent<Rigidbody>()->velocity().x, 0.0f, 0.05f);

    wall->GetComponent<BoxCollider>()->SetEnabled(false);  // the walls go at the finish line
    // The mover is still pushing, so 20 steps add 1.4 and take the runner from 2.0 to about 3.4.
    Steps(20);
    EXPECT_GT(runner->transform().position().x, 3.0f);
}

TEST_F(SolidContacts, ABodyUnderGravityFallsOntoASolidFloorAndRests) {
    Floor();
    GameObject* box = Box("box", {0, 3, 0});
    Rigidbody* rb = Body(box, true);
    Steps(150);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
}

// The spatula's ingredient: a trigger box that gets a body, flies up, and turns solid later.
class FlipAndLand : public Component {
    ENGINE_COMPONENT(FlipAndLand, "FlipAndLand", Component)
public:
    // The collider is used only after the wait, so it must still exist when the time is up.
    Coroutine TurnSolidLater(BoxCollider* box, float seconds) {
        co_await WaitForSeconds(seconds);
        box->SetIsTrigger(false);
    }
};

struct LandingCase {
    const char* name;
    float solidAfter;  // seconds; below zero: stays a trigger
    // Chooses which outcome the test expects: resting on the floor or falling through it.
    bool rests;
};

class Landing : public SolidContacts, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, AFlippedTriggerBoxRestsOnTheTrackOnlyOnceSolid) {
    Floor();
    GameObject* item = Box("item", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);  // lying on the track
    // This step runs while the item is still a trigger without a body, so the body below joins a
    // collider the simulation already knows.
    Steps(1);
    auto* rb = item->AddComponent<Rigidbody>();
    rb->AddForce({0, 450, 0});
    if (GetParam().solidAfter >= 0) {
        auto* flip = item->AddComponent<FlipAndLand>();
        flip->StartCoroutine(flip->TurnSolidLater(item->GetComponent<BoxCollider>(), GetParam().solidAfter));
    }
    Steps(200);
    if (GetParam().rests) {
        EXPECT_NEAR(item->transform().position().y, 0.25f, 0.02f);
        EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    } else {
        // The floor reaches down to y = -1, so a height below -5 means the item passed right
        // through it.
        EXPECT_LT(item->transform().position().y, -5.0f) << "a trigger never rests on anything";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Landing,
                         ::testing::Values(LandingCase{"SolidAfterHalfASecond", 0.5f, true},
                                           LandingCase{"StaysATrigger", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolidContacts, ScaleOfTheTransformSizesTheSolidVolume) {
    Floor();
    GameObject* box = Box("box", {0, 3, 0});
    // The unit box becomes 2 high, which puts its resting centre at 1.0 instead of 0.5.
    box->transform().SetLocalScale({2, 2, 2});
    Body(box, true);
    Steps(150);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f);
}

TEST_F(SolidContacts, SphereAndCapsuleVolumesRestOnTheFloorToo) {
    Floor();
    GameObject* ball = ctx.Create("ball");
    ball->transform().SetPosition({-3, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Body(ball, true);
    GameObject* pill = ctx.Create("pill");
    pill->transform().SetPosition({3, 2, 0});
    pill->AddComponent<CapsuleCollider>();  // 2 high, radius 0.5, standing on end
    // Without frozen rotation the pill could topple and rest on its side, with its centre at 0.5
    // instead of 1.0.
    Body(pill, true, C::FreezeRotation);
    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(pill->transform().position().y, 1.0f, 0.02f);
}

TEST_F(SolidContacts, AChildsSolidVolumeCarriesItsBody) {
    Floor();
    GameObject* body = ctx.Create("body");
    body->transform().SetPosition({0, 3, 0});
    Body(body, true, C::FreezeRotation);
    GameObject* foot = Box("foot", {0, 2, 0});  // one unit below the body's origin
    // Parenting keeps the foot's world position, so it stays one unit below the body: foot at 0.5,
    // body at 1.5.
    foot->transform().SetParent(&body->transform());
    Steps(150);
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.02f);
}

TEST_F(SolidContacts, AKinematicBodyPushesADynamicOne) {
    GameObject* pusher = Box("pusher", {0, 0, 0});
    Body(pusher)->SetIsKinematic(true);
    pusher->AddComponent<Mover>()->step = {0.05f, 0, 0};
    GameObject* crate = Box("crate", {1.5f, 0, 0});
    Body(crate);
    // The pusher travels 2.5 in all; the gap of 0.5 between the facing sides closes after 10
    // steps.
    Steps(50);
    EXPECT_GT(crate->transform().position().x, 2.0f);
    // Touching unit boxes have centres 1 apart; 0.95 allows an overlap of one pusher step.
    EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 0.95f);
}

}  // namespace
