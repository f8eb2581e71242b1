/*
 * Casts rays at small arrangements of volumes along the x axis and checks which one is reported,
 * where, and for which owner. Most tests place boxes with the fixture's helper and query at once,
 * without a step, so a query has to see volumes as soon as they are created or changed. Others
 * step first, to check that rays follow objects moved by hand or by physics. The last test leaves
 * the fixture out and so has no physics world.
 */
#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr Vector3 RIGHT{1, 0, 0};

class Raycasts : public physics_test::PhysicsTest {};

TEST_F(Raycasts, GiveTheFirstVolumeWithPointNormalAndDistance) {
    // Created before the nearer box, so the order of creation cannot be what makes the near one
    // win.
    Box("far", {8, 0, 0});
    GameObject* near = Box("near", {5, 0, 0});
    // The direction has length 2, yet the distance comes back in world units: the near face of a
    // unit box at 5 lies at 4.5.
    auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), near->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit->transform.Get(), &near->transform());
}

TEST_F(Raycasts, StopAtMaxDistance) {
    Box("box", {5, 0, 0});
    // The face is at 4.5, so 4.4 ends just short of it and 4.6 just reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, RIGHT, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, RIGHT, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10)) << "no direction, no ray";
}

TEST_F(Raycasts, StopAtATriggerInFrontOfTheTarget) {
    GameObject* player = Box("player", {6, 0, 0});
    Body(player);
    // Its near face at 2.5 comes before the player's at 5.5. Triggers count as hits, so the ray
    // gets no further.
    GameObject* trigger = Box("ingredient", {3, 0, 0}, {1, 1, 1}, true);
    auto hit = Physics::Raycast({0, 0, 0}, RIGHT, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform.Get(), &trigger->transform());
}

// Where the volume and the body sit, and which object the hit's transform must then name.
struct OwnerCase {
    const char* name;
    bool body;       // a body on the parent object
    bool onParent;   // the volume on the parent (else on its child)
    bool ownerIsParent;
};

class OwnerRule : public Raycasts, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerRule, TheOwnerIsTheBodysObjectWhenTheVolumeBelongsToOne) {
    GameObject* parent = ctx.Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    GameObject* child = ctx.Create("child");
    // The child keeps its local position of zero and so sits on the parent at x = 5. The ray meets
    // the sphere at the same place in each case, and only the reported owner differs.
    child->transform().SetParent(&parent->transform(), false);
    (GetParam().onParent ? parent : child)->AddComponent<SphereCollider>();
    if (GetParam().body) Body(parent);
    auto hit = Physics::Raycast({0, 0, 0}, RIGHT, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform.Get(), GetParam().ownerIsParent ? &parent->transform() : &child->transform());
    // Without a body the hit names the volume's own object and its rigidbody is null.
    EXPECT_EQ(hit->rigidbody.Get(), GetParam().body ? parent->GetComponent<Rigidbody>() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnerRule,
                         ::testing::Values(OwnerCase{"VolumeOnTheBodysObject", true, true, true},
                                           OwnerCase{"VolumeOnAChildOfTheBody", true, false, true},
                                           OwnerCase{"ChildVolumeWithoutBody", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bit n of the mask stands for layer n, so ~(1 << 5) lets through every layer but 5.
struct LayerCase {
    const char* name;
    int layer;
    int mask;
    bool hitsFront;
};

class Layers : public Raycasts, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(Layers, TheMaskChoosesTheLayersAndIgnoreRaycastIsLeftOutByDefault) {
    GameObject* front = Box("front", {3, 0, 0});
    front->SetLayer(GetParam().layer);
    // This layer is let through by each mask in the table. When the front box is skipped the ray
    // still hits something, and the name tells which of the two it was.
    Box("back", {6, 0, 0})->SetLayer(Physics::IGNORE_RAYCAST_LAYER + 1);
    auto hit = Physics::Raycast({0, 0, 0}, RIGHT, 10, GetParam().mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), GetParam().hitsFront ? "front" : "back");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layers,
    ::testing::Values(LayerCase{"DefaultLayer", 0, Physics::DEFAULT_RAYCAST_LAYERS, true},
                      LayerCase{"IgnoreRaycast", Physics::IGNORE_RAYCAST_LAYER, Physics::DEFAULT_RAYCAST_LAYERS, false},
                      LayerCase{"IgnoreRaycastAskedFor", Physics::IGNORE_RAYCAST_LAYER, ~0, true},
                      LayerCase{"LayerOutsideTheMask", 5, ~(1 << 5), false},
                      LayerCase{"Layer31", 31, ~0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, NeverHitInactiveObjectsOrDisabledVolumes) {
    GameObject* inactive = Box("inactive", {2, 0, 0});
    GameObject* disabled = Box("disabled", {4, 0, 0});
    GameObject* target = Box("target", {6, 0, 0});
    inactive->SetActive(false);
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);
    auto hit = Physics::Raycast({0, 0, 0}, RIGHT, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform.Get(), &target->transform());

    // No step runs between this call and the query, so activation has to reach the physics world
    // directly.
    inactive->SetActive(true);
    hit = Physics::Raycast({0, 0, 0}, RIGHT, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform.Get(), &inactive->transform()) << "back in play at once";
}

TEST_F(Raycasts, DoNotSeeAVolumeThatHoldsTheOrigin) {
    // A ray cast from inside the caster's own volume.
    Box("own", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* capsule = ctx.Create("capsule");
    // Laid along x so that the ray's start, half a unit out, falls within the capsule's length.
    capsule->AddComponent<CapsuleCollider>()->SetDirection(CapsuleDirection::XAxis);
    GameObject* target = Box("target", {5, 0, 0});
    // The start lies inside both the trigger box, which reaches to x = 1, and the capsule. Neither
    // is reported, and the ray goes on to the target.
    auto hit = Physics::Raycast({0.5f, 0, 0}, RIGHT, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform.Get(), &target->transform());
}

TEST_F(Raycasts, SeeObjectsWhereTheyWereMovedBeforeTheFrame) {
    GameObject* box = Box("box", {5, 0, 0});
    // Shows that the volume is known at its first place before it is moved away.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, RIGHT, 10));
    box->transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, RIGHT, 10));
    box->transform().SetPosition({5, 0, 0});
    // Shorter than the fixed step of 0.02 s, so no physics step is due, yet the moved transform
    // must still reach the query.
    ctx.engine().Step(0.001f);  // a frame without a physics step
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, RIGHT, 10));
}

TEST_F(Raycasts, FollowABodyThatFell) {
    GameObject* ball = ctx.Create("ball");
    ball->AddComponent<SphereCollider>();
    Body(ball, true);
    Steps(50);  // about 4.9 units down
    // Fifty steps are one second, so the ball has fallen about half of 9.81. The ray comes from
    // below and meets the underside of the sphere, one radius of 0.5 under its centre.
    auto hit = Physics::Raycast({0, -20, 0}, {0, 1, 0}, 30);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, ball->transform().position().y - 0.5f, 1e-3f);
}

TEST(RaycastsWithoutWorld, LogAnErrorOnceAndHitNothing) {
    testing_support::TestContext ctx;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, RIGHT, 10));
    // The second query also misses but must not log again, which keeps a query made in every frame
    // from flooding the log.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, RIGHT, 10));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}

}  // namespace
