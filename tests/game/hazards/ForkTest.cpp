#include "HazardScene.h"

#include "game/hazards/Fork.h"

#include "engine/core/Messages.h"
#include "engine/physics/Physics.h"

using namespace game_test;
using engine::Vector3;

namespace {

constexpr int TOMATO = 1;
constexpr float SNATCHED_SCALE = 0.3303039f;

/// Three tomatoes on the track: A (room 0.5), B (0.3), C (0.4), stacked at 0, 0.65 and 1.1.
struct Forks : HazardScene {
    Forks() {
        options.orders = {{{TOMATO, 9}}};
        Rebuild();
        ingredientIds[0] = AddIngredient(scene, ids, 0, TOMATO, 0.5f, {0, 1, 3}, "A");
        ingredientIds[1] = AddIngredient(scene, ids, 0, TOMATO, 0.3f, {0, 1, 6}, "B");
        ingredientIds[2] = AddIngredient(scene, ids, 0, TOMATO, 0.4f, {0, 1, 9}, "C");
    }
    int ingredientIds[3] = {};

    Fork& F() { return *ctx.FindAny("Fork")->GetComponent<Fork>(); }
    Vector3 ForkPos() { return F().transform().position(); }
    Vector3 PointPos() { return ctx.FindAny("ForkPoint")->transform().position(); }
    /// Checks that `name` hangs on the fork's tines as a snatch leaves it.
    void ExpectHeldByTheFork(const std::string& name, float zPose) {
        engine::GameObject& go = *ctx.FindAny(name);
        ASSERT_NE(go.transform().parent(), nullptr);
        EXPECT_EQ(go.transform().parent()->gameObject().name(), "Fork");
        EXPECT_EQ(go.tag(), "Untagged");
        EXPECT_FALSE(OnSkewer(name));
        EXPECT_NEAR(glm::distance(go.transform().position(), PointPos() - Vector3(0, 0, 0.5f * zPose)), 0.0f, 1e-4f);
    }
};

/// A fork beside or above the track and where its strike takes it.
struct Placement {
    const char* name;
    ForkSetup setup;
    int axis;      ///< 0: x, 1: y
    float target;  ///< the strike coordinate
};

ForkSetup Beside(float x, float moveValue, int horizontalDirection) {
    ForkSetup f;
    f.position = {x, 1.5f, 20};
    f.rotation = {0, 0, x > 0 ? 90.0f : -90.0f};  // the up axis looks across the track
    f.moveValue = moveValue;
    f.horizontalDirection = horizontalDirection;
    return f;
}

ForkSetup Above(float moveValue) {
    ForkSetup f;
    f.position = {0, 4, 20};
    f.rotation = {0, 0, 0};
    f.rayDirection = -1;  // looks down along its up axis
    f.maxDistance = 3;
    f.direction = "y";
    f.moveValue = moveValue;
    return f;
}

}  // namespace

TEST_F(Forks, StrikeWhenTheRayFirstMeetsTheCharacter) {
    // The strikes end out of the character's way, so that no contact follows.
    const Placement cases[] = {
        {"right", Beside(2.5f, 2.0f, 1), 0, 2.0f},
        {"left", Beside(-2.5f, 2.0f, -1), 0, -2.0f},
        {"above", Above(3.5f), 1, 3.5f},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFile s = scene;
        AddFork(s, ids, 0, c.setup);
        GameContext run;
        ASSERT_NO_FATAL_FAILURE(Start(run, s, 10));
        Player& p = *Player::Instance();
        Fork& fork = *run.FindAny("Fork")->GetComponent<Fork>();
        int frames = 0;
        while (!fork.isSnatch && frames++ < 300) run.StepFrames(1);
        ASSERT_TRUE(fork.isSnatch);
        // The first thing on the ray is the top ingredient, ahead of the body: the skewer's
        // volumes belong to the character's body, so they count as the character.
        EXPECT_LT(p.transform().position().z + 0.5f, 20 - 0.65f);
        EXPECT_EQ(p.sensitivity, 0.0f);
        const double struck = engine::Time::timeAsDouble();

        run.Simulate(0.3);
        EXPECT_NEAR(p.speed, 0.0f, 0.05f) << "the run brakes";
        while (engine::Time::timeAsDouble() - struck < 0.5 - 1e-6) run.StepFrames(1);
        const Vector3 at = fork.transform().position();
        EXPECT_NEAR(at[c.axis], c.target, 1e-4f) << "in half a second";
        EXPECT_NEAR(at[1 - c.axis], c.setup.position[1 - c.axis], 1e-5f) << "the other coordinates stay";
        EXPECT_NEAR(at.z, 20.0f, 1e-5f);

        // The ray keeps meeting the character; the strike does not come again.
        run.Simulate(1.0);
        EXPECT_FLOAT_EQ(p.speed, p.defaultSpeed);
        EXPECT_EQ(p.sensitivity, 0.0f) << "no contact came to give the steering back";
        EXPECT_FALSE(fork.isCollided);
        EXPECT_EQ(p._Ingredients.size(), 3u);
    }
}

TEST_F(Forks, SnatchTheTopAndGoBackInRealTime) {
    ForkSetup above = Above(1.5f);
    const Placement cases[] = {{"beside", ForkSetup{}, 0, 0.3f}, {"above", above, 1, 1.5f}};
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFile s = scene;
        AddFork(s, ids, 0, c.setup);
        GameContext run;
        ASSERT_NO_FATAL_FAILURE(Start(run, s, 10));
        Player& p = *Player::Instance();
        Fork& fork = *run.FindAny("Fork")->GetComponent<Fork>();
        int frames = 0;
        while (!fork.isCollided && frames++ < 400) run.StepFrames(1);
        ASSERT_TRUE(fork.isCollided);
        ASSERT_TRUE(fork.isSnatch);

        // C touched it first and hangs on the tines, a third of its size, relative to the fork.
        engine::GameObject& c3 = *run.FindAny("C");
        EXPECT_EQ(c3.transform().parent(), &fork.transform());
        EXPECT_EQ(c3.tag(), "Untagged");
        EXPECT_NEAR(c3.transform().localScale().x, SNATCHED_SCALE, 1e-6f);
        EXPECT_NEAR(c3.transform().localScale().z, SNATCHED_SCALE, 1e-6f);
        const Vector3 point = run.FindAny("ForkPoint")->transform().position();
        EXPECT_NEAR(glm::distance(c3.transform().position(), point - Vector3(0, 0, 0.2f)), 0.0f, 1e-4f);
        ASSERT_EQ(p._Ingredients.size(), 2u);
        EXPECT_NEAR(p.ingredientZPose, 1.1f + 0.15f, 1e-5f);
        EXPECT_EQ(ChallangeManager::Instance()->_Challanges[0]._Challange[0].count, 2);
        EXPECT_EQ(run.sounds().Count("Snatch"), 1);
        EXPECT_EQ(engine::CameraShaker::Instance()->shakeCount(), 1);
        const auto& pulses = engine::HapticsSystem::Current()->played();
        EXPECT_EQ(pulses.back().type, engine::HapticType::MediumImpact);
        EXPECT_EQ(p.sensitivity, p.defaultSensitivity) << "the steering comes back";

        // It stays in the path for 0.35 s, then goes back in half a second of real time.
        const float rest = c.setup.position[c.axis];
        run.Simulate(0.3);
        EXPECT_NEAR(fork.transform().position()[c.axis], c.target, 0.05f);
        run.Simulate(0.1);
        const float leaving = fork.transform().position()[c.axis];
        EXPECT_GT(std::abs(leaving - c.target), 1e-3f) << "on its way back";
        EXPECT_GT(std::abs(leaving - rest), 0.1f);
        engine::Time::SetTimeScale(0.25f);
        run.Simulate(0.45 + GameContext::kStep);
        EXPECT_NEAR(fork.transform().position()[c.axis], rest, 1e-4f);
        EXPECT_NEAR(fork.transform().position().z, 20.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(c3.transform().position(), run.FindAny("ForkPoint")->transform().position() -
                                                                  Vector3(0, 0, 0.2f)),
                    0.0f, 1e-4f)
            << "the snatched ingredient goes back with it";
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(Forks, TakeExactlyTheTouchingIngredientAndSlideTheRestDown) {
    // B is wide; the fork strikes only as far as B reaches, beside the narrow A, C and the body.
    scene.Fields(ingredientIds[1], "BoxCollider")["size"] = {2.4, 0.8, 0.3};
    ForkSetup f;
    f.moveValue = 1.1f;
    f.size = {0.2f, 0.2f, 0.2f};
    const int fork = AddFork(scene, ids, 0, f);
    scene.Object(fork)["scale"] = {2, 2, 2};
    Run();
    ASSERT_TRUE(StepUntil([&] { return F().isCollided; }));
    ExpectHeldByTheFork("B", 0.3f);
    EXPECT_NEAR(ctx.FindAny("B")->transform().localScale().y, SNATCHED_SCALE, 1e-6f) << "relative to the fork";
    ASSERT_EQ(P()._Ingredients.size(), 2u);
    EXPECT_EQ(P()._Ingredients[0].Get(), Ing("A"));
    EXPECT_EQ(P()._Ingredients[1].Get(), Ing("C"));
    EXPECT_EQ(OrderCount(), 2);
    // C slides down to B's place plus the gap: 0.65 + 0.15.
    EXPECT_NEAR(P().ingredientZPose, 0.8f + 0.4f + 0.15f, 1e-5f);
    ctx.Simulate(0.6);
    EXPECT_NEAR(LocalZ("A"), 0.0f, 1e-5f);
    EXPECT_NEAR(LocalZ("C"), 0.8f, 1e-4f);
}

TEST_F(Forks, ABodyContactTakesTheTop) {
    ForkSetup low;
    low.position = {2.5f, 0.5f, 20};  // under the skewer: only the body reaches it
    AddFork(scene, ids, 0, low);
    Run();
    ASSERT_TRUE(StepUntil([&] { return F().isCollided; }));
    ExpectHeldByTheFork("C", 0.4f);
    EXPECT_NEAR(P().ingredientZPose, 1.25f, 1e-5f);
    ASSERT_EQ(P()._Ingredients.size(), 2u);
    EXPECT_EQ(OrderCount(), 2);
    EXPECT_EQ(P().sensitivity, P().defaultSensitivity);
}

TEST_F(Forks, AContactBeforeTheStrikeSnatchesAndLaterContactsAndRaysDoNothing) {
    // The fork stands in the path looking ahead; its box holds the ray's origin, so the ray
    // meets the character only from behind, once it has run through.
    ForkSetup ahead;
    ahead.position = {0, 1.5f, 20};
    ahead.rotation = {90, 0, 0};
    ahead.size = {0.8f, 2, 0.8f};
    ahead.maxDistance = 3;
    ahead.snatchPoint = {0.35f, 0, 0};  // beside the ray
    AddFork(scene, ids, 0, ahead);
    Run();
    ASSERT_TRUE(StepUntil([&] { return F().isCollided; }));
    EXPECT_FALSE(F().isSnatch);
    ExpectHeldByTheFork("C", 0.4f);
    EXPECT_EQ(OrderCount(), 2);
    EXPECT_EQ(P().sensitivity, P().defaultSensitivity);

    // B, A and the body run through it too; then the ray meets the body from behind.
    const Vector3 origin = ForkPos() - Vector3(0, 0, 0.65f);
    bool rayMet = false;
    for (int frame = 0; frame < 120; ++frame) {
        ctx.StepFrames(1);
        const auto hit = engine::Physics::Raycast(origin, F().transform().up(), 3);
        rayMet = rayMet || (hit && hit->transform && hit->transform->gameObject().CompareTag("Player"));
    }
    ASSERT_TRUE(rayMet);
    EXPECT_GT(P().transform().position().z, 22.0f);
    EXPECT_TRUE(OnSkewer("A"));
    EXPECT_TRUE(OnSkewer("B"));
    EXPECT_EQ(OrderCount(), 2);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 1);
    EXPECT_EQ(MediumPulses(), 1);
    // The fork went "back" to where it stood and does not strike after its snatch.
    EXPECT_FALSE(F().isSnatch);
    EXPECT_NEAR(ForkPos().x, 0.0f, 1e-5f);
    EXPECT_EQ(P().sensitivity, P().defaultSensitivity);
    EXPECT_FLOAT_EQ(P().speed, 10.0f) << "no braking";
}

TEST_F(Forks, AContactWithAnEmptySkewerGivesTheSteeringBackAndSendsTheForkHome) {
    Rebuild();  // no ingredients
    ForkSetup low;
    low.position = {2.5f, 0.5f, 20};
    AddFork(scene, ids, 0, low);
    Run();
    ASSERT_TRUE(StepUntil([&] { return F().isSnatch; }));
    EXPECT_EQ(P().sensitivity, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return F().isCollided; }));
    EXPECT_EQ(P().sensitivity, P().defaultSensitivity);
    EXPECT_EQ(Shakes(), 0);
    EXPECT_EQ(MediumPulses(), 0);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 0);
    EXPECT_EQ(OrderCount(), 0);
    ctx.Simulate(0.9);
    EXPECT_NEAR(ForkPos().x, 2.5f, 1e-4f);
}

TEST_F(Forks, SnatchIngredientByNameTakesThatOneOnly) {
    ForkSetup far;
    far.position = {2.5f, 1.5f, 50};
    AddFork(scene, ids, 0, far);
    Run();
    ctx.Simulate(1.2);
    ASSERT_EQ(P()._Ingredients.size(), 3u);
    const Vector3 forkBefore = ForkPos();
    ASSERT_TRUE(engine::SendMessage(F().gameObject(), "SnatchIngredient", 1));
    ExpectHeldByTheFork("B", 0.3f);
    EXPECT_NEAR(ctx.FindAny("B")->transform().localScale().x, 1.0f, 1e-5f) << "its size stays";
    EXPECT_NEAR(P().ingredientZPose, 0.65f + 0.4f + 0.15f, 1e-5f);
    EXPECT_EQ(OrderCount(), 3) << "the order is not told";
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 1);
    EXPECT_EQ(MediumPulses(), 1);
    EXPECT_EQ(Shakes(), 1);
    ctx.Simulate(0.6);
    EXPECT_NEAR(LocalZ("C"), 0.65f, 1e-4f);
    EXPECT_EQ(ForkPos(), forkBefore) << "the fork does not move";
    EXPECT_EQ(P().sensitivity, P().defaultSensitivity);
    EXPECT_FALSE(F().isCollided);
}
