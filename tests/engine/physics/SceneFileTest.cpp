/*
 * Loads small scenes from JSON text and checks that physics components take on the values written
 * there. The values are read back through the components and then confirmed with a ray, which
 * shows that they reached the physics world as well. Component types have to be registered before
 * a scene is loaded, since the scene refers to them by name.
 */
#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"

using namespace engine;

namespace {

class PhysicsSceneFile : public physics_test::PhysicsTest {
protected:
    PhysicsSceneFile() { RegisterPhysicsTypes(); }
};

TEST_F(PhysicsSceneFile, ReadsVolumesAndBodiesFromTheScene) {
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "player", "position": [0, 1, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2, "center": [0, 0.5, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 2, "useGravity": false, "isKinematic": false, "constraints": 116}}]},
        {"id": 2, "name": "wall", "components": [
            {"type": "BoxCollider", "enabled": false, "fields": {"size": [1, 2, 30], "isTrigger": true}}]}
    ]})"));
    GameObject* player = GameObject::Find("player");
    ASSERT_TRUE(player);
    auto* capsule = player->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->radius(), 0.3f);
    EXPECT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), CapsuleDirection::ZAxis);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.5f, 0));
    auto* rb = player->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_FALSE(rb->useGravity());
    // The number 116 in the scene is the sum of the flags for both constraints, so one integer
    // carries the whole set.
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    auto* wall = GameObject::Find("wall")->GetComponent<BoxCollider>();
    EXPECT_EQ(wall->size(), Vector3(1, 2, 30));
    EXPECT_TRUE(wall->isTrigger());
    EXPECT_FALSE(wall->enabled());

    // The object's height of 1 plus the centre offset of 0.5 puts the capsule's axis at 1.5. Along
    // z it reaches half its height, 0.75, towards the ray, so the hit comes at 4.25.
    auto hit = Physics::Raycast({0, 1.5f, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit) << "the capsule lies along z, its centre half a unit up";
    EXPECT_NEAR(hit->distance, 5.0f - 0.75f, 1e-3f);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(PhysicsSceneFile, AWorldAddedAfterTheSceneTakesItsObjectsIn) {
    testing_support::TestContext late;
    RegisterPhysicsTypes();
    ASSERT_TRUE(late.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "box", "components": [{"type": "BoxCollider"}]}]})"));
    // The box was loaded while this engine had no physics world, so the new world has to gather
    // the colliders that already exist.
    late.engine().AddSubsystem<PhysicsWorld>();
    // The fixture's own world holds no volumes, so a hit can only come from the world of the
    // second engine.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10));
}

}  // namespace
