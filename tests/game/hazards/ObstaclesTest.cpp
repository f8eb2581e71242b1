#include "HazardScene.h"

#include "game/hazards/Obstacles.h"
#include "game/ui/AudioManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

using namespace game_test;
using engine::Vector3;

namespace {

constexpr int KNIFE = 0, FORK = 1, GAS_STOVE = 2, SPATULA = 3;
constexpr int TOMATO = 1;

struct Obstacle : HazardScene {
    /// Two tomatoes on the track, A (room 0.5) and then B (room 0.3), the top of the stack.
    void TwoTomatoes() {
        AddIngredient(scene, ids, 0, TOMATO, 0.5f, {0, 1, 3}, "A");
        AddIngredient(scene, ids, 0, TOMATO, 0.3f, {0, 1, 5}, "B");
    }
    Obstacles& Hazard(const std::string& name) { return *ctx.FindAny(name)->GetComponent<Obstacles>(); }
};

}  // namespace

TEST_F(Obstacle, AKnifeActsOnlyOnTheFirstOfTwoIngredientsEnteringInOneStep) {
    TwoTomatoes();
    const HazardIds knife = AddHazard(scene, ids, 0, KNIFE, {0, 1.5f, 0}, {2, 2, 1.4f});
    scene.Object(knife.volume)["active"] = false;
    Run();
    ctx.Simulate(1.0);
    P().speed = 0;
    ctx.Simulate(0.6);  // both have slid onto the skewer and the run stands
    ASSERT_EQ(P()._Ingredients.size(), 2u);
    ASSERT_EQ(OrderCount(), 2);

    // The blade's box comes down over both at once: it holds A (local z 0) and B (0.65), not the body.
    engine::GameObject* volume = ctx.FindAny("KnifeVolume");
    volume->transform().SetPosition({0, 1.5f, P().transform().position().z + 1.325f});
    volume->SetActive(true);
    ctx.StepFrames(1);

    // The engine reports A's pair first (A's volume was made first); only A is cut.
    EXPECT_FALSE(ctx.FindAny("A")->activeSelf());
    EXPECT_TRUE(ctx.FindAny("B")->activeSelf());
    ASSERT_EQ(P()._Ingredients.size(), 1u);
    EXPECT_EQ(P()._Ingredients[0].Get(), Ing("B"));
    EXPECT_EQ(OrderCount(), 1);
    EXPECT_EQ(MediumPulses(), 1);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 1);
    // B slides down into A's place.
    EXPECT_NEAR(P().ingredientZPose, 0.45f, 1e-5f);
    ctx.Simulate(0.6);
    EXPECT_NEAR(LocalZ("B"), 0.0f, 1e-4f);
}

TEST_F(Obstacle, AKnifeCutsTheTopAndTheNextPickupFillsItsPlace) {
    TwoTomatoes();
    AddIngredient(scene, ids, 0, TOMATO, 0.4f, {0, 1, 30}, "C");
    AddHazard(scene, ids, 0, KNIFE, {0, 1.5f, 12}, {2, 2, 0.4f});
    Run();
    ASSERT_TRUE(StepUntil([&] { return Hazard("KnifeVolume").isCollided; }));
    engine::GameObject* b = ctx.FindAny("B");
    EXPECT_FALSE(b->activeSelf()) << "the knife takes the top ingredient, the first to reach it";
    EXPECT_EQ(b->transform().parent()->gameObject().name(), "IngredientsParent") << "hidden where it was";
    ASSERT_EQ(P()._Ingredients.size(), 1u);
    EXPECT_EQ(P()._Ingredients[0].Get(), Ing("A"));
    EXPECT_NEAR(P().ingredientZPose, 0.65f, 1e-5f) << "nothing to slide: the place stays free";
    EXPECT_EQ(OrderCount(), 1);
    EXPECT_EQ(MediumPulses(), 1);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 1);

    // The run brakes to a stop and comes back to its default speed.
    ctx.Simulate(0.3);
    EXPECT_NEAR(P().speed, 0.0f, 0.05f);
    ctx.Simulate(0.5);
    EXPECT_FLOAT_EQ(P().speed, P().defaultSpeed);

    // A passes the blade afterwards and stays: the knife has taken its one ingredient.
    ctx.Simulate(1.0);
    EXPECT_GT(P().transform().position().z, 13.0f);
    EXPECT_TRUE(OnSkewer("A"));
    EXPECT_TRUE(ctx.FindAny("A")->activeSelf());
    EXPECT_EQ(OrderCount(), 1);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 1);

    // C takes the freed place.
    ASSERT_TRUE(StepUntil([&] { return OnSkewer("C"); }));
    ctx.Simulate(0.6);
    EXPECT_NEAR(LocalZ("C"), 0.65f, 1e-4f);
    EXPECT_NEAR(P().ingredientZPose, 1.2f, 1e-5f);
    EXPECT_EQ(OrderCount(), 2);
}

TEST_F(Obstacle, ASpatulaFlipsTheTopOntoTheTrackWhereItRestsUntagged) {
    TwoTomatoes();
    AddHazard(scene, ids, 0, SPATULA, {0, 1.5f, 12}, {2, 2, 0.4f});
    Run();
    ASSERT_TRUE(StepUntil([&] { return Hazard("SpatulaVolume").isCollided; }));
    engine::GameObject& b = *ctx.FindAny("B");
    const double hit = Now();

    // Off the skewer where it was: the holder's place 0.65, at the world's root, yaw kept.
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(b.tag(), "Untagged");
    const Vector3 holder = ctx.FindAny("IngredientsParent")->transform().position();
    EXPECT_NEAR(glm::distance(b.transform().position(), holder + Vector3(0, 0, 0.65f)), 0.0f, 1e-4f);
    EXPECT_NEAR(b.transform().forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(b.transform().localScale().x, 1.0f, 1e-5f);
    ASSERT_EQ(P()._Ingredients.size(), 1u);
    EXPECT_EQ(P()._Ingredients[0].Get(), Ing("A"));
    EXPECT_NEAR(P().ingredientZPose, 0.65f, 1e-5f);
    EXPECT_EQ(OrderCount(), 1);
    EXPECT_EQ(MediumPulses(), 1);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 1);

    // A body of its own with the defaults, pushed up once by 450 N over one step of a 1 kg body.
    auto* body = b.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    ctx.StepFrames(1);
    EXPECT_NEAR(body->velocity().y, 450.0f * GameContext::kStep - 9.81f * GameContext::kStep, 1e-3f);
    ctx.StepFrames(1);
    EXPECT_NEAR(body->velocity().y, 7.5f - 2 * 9.81f * GameContext::kStep, 1e-3f) << "the push acts once";

    // Its volume turns solid half a second after the hit.
    auto* box = b.GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(StepUntil([&] { return !box->isTrigger(); }));
    EXPECT_NEAR(Now() - hit, 0.5, 1.5 * GameContext::kStep);
    EXPECT_GT(b.transform().position().y, 2.5f) << "still high in the air";

    // It lands and rests on the floor (top at height 0; the box is 0.8 high) near where it left.
    ctx.Simulate(3.0);
    EXPECT_NEAR(b.transform().position().y, 0.4f, 0.03f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(b.transform().position().z, holder.z + 0.65f, 0.5f);
    // The character ran past it: never picked up again.
    EXPECT_GT(P().transform().position().z, b.transform().position().z + 5);
    EXPECT_FALSE(OnSkewer("B"));
    EXPECT_EQ(ctx.sounds().Count("IngredientCollect"), 2);
    EXPECT_EQ(OrderCount(), 1);
    EXPECT_TRUE(OnSkewer("A"));
}

TEST_F(Obstacle, AGasStoveBurnsEveryIngredientWithOnePulseAndOneBurn) {
    AddIngredient(scene, ids, 0, TOMATO, 0.4f, {0, 1, 3}, "A");
    AddIngredient(scene, ids, 0, TOMATO, 0.4f, {0, 1, 5}, "B");
    AddIngredient(scene, ids, 0, TOMATO, 0.4f, {0, 1, 7}, "C");
    AddHazard(scene, ids, 0, GAS_STOVE, {0, 1.5f, 16}, {3, 3, 4});
    Run();
    const std::string names[] = {"A", "B", "C"};
    double lit[3] = {-1, -1, -1}, out[3] = {-1, -1, -1}, burnStopped = -1;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        ctx.StepFrames(1);
        for (int i = 0; i < 3; ++i) {
            const bool burning = Ing(names[i])->burningPE->isEmitting();
            if (burning && lit[i] < 0) lit[i] = Now();
            if (!burning && lit[i] >= 0 && out[i] < 0) out[i] = Now();
        }
        const auto& stopped = ctx.sounds().stopped;
        if (burnStopped < 0 && std::count(stopped.begin(), stopped.end(), "Burn") > 0) burnStopped = Now();
    }
    // The top ingredient enters first, the first collected last; each entry lights its own flames.
    ASSERT_GT(lit[0], 0);
    EXPECT_LT(lit[2], lit[1]);
    EXPECT_LT(lit[1], lit[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out[i] - lit[i], 2.0, 1.5 * GameContext::kStep) << names[i] << "'s flames burn two seconds";
    EXPECT_EQ(MediumPulses(), 1);
    EXPECT_EQ(Shakes(), 0);
    EXPECT_EQ(ctx.sounds().Count("Burn"), 1);
    EXPECT_NEAR(burnStopped, out[2], 1e-9) << "the first ingredient's end stops the sound";
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 0);
    // All three stay on the skewer, burnt.
    EXPECT_EQ(P()._Ingredients.size(), 3u);
    for (const auto& n : names) {
        EXPECT_TRUE(ctx.FindAny(n)->activeSelf());
        EXPECT_EQ(Ing(n)->_Material->GetColor("_Color"), Ing(n)->burningColor) << n;
    }
    EXPECT_EQ(OrderCount(), 3);
}

TEST_F(Obstacle, ABurntIngredientStillCountsAndALaterKnifeReportsItsLoss) {
    options.orders = {{{TOMATO, 5}}};
    Rebuild();
    TwoTomatoes();
    AddHazard(scene, ids, 0, GAS_STOVE, {0, 1.5f, 12}, {3, 3, 2});
    AddHazard(scene, ids, 0, KNIFE, {0, 1.5f, 22}, {2, 2, 0.4f});
    Run();
    ASSERT_TRUE(StepUntil([&] { return Hazard("GasStove").isCollided; }));
    ctx.Simulate(1.0);
    EXPECT_TRUE(Ing("A")->burningPE->isEmitting());
    EXPECT_TRUE(Ing("B")->burningPE->isEmitting());
    EXPECT_EQ(OrderCount(), 2) << "burnt, still counted";

    ASSERT_TRUE(StepUntil([&] { return Hazard("KnifeVolume").isCollided; }));
    EXPECT_FALSE(ctx.FindAny("B")->activeSelf());
    EXPECT_EQ(OrderCount(), 1);
    EXPECT_EQ(ctx.FindAny("challangesText1")->GetComponent<engine::Text>()->text, "1/5");
}

TEST_F(Obstacle, AForkKindHazardOnlyReducesTheOrder) {
    TwoTomatoes();
    AddHazard(scene, ids, 0, FORK, {0, 1.5f, 12}, {2, 2, 0.4f});
    Run();
    ASSERT_TRUE(StepUntil([&] { return Hazard("ForkHazard").isCollided; }));
    EXPECT_EQ(OrderCount(), 1);
    ctx.Simulate(1.0);  // A and the body pass it too
    EXPECT_GT(P().transform().position().z, 13.0f);
    EXPECT_EQ(OrderCount(), 1);
    for (const char* n : {"A", "B"}) {
        EXPECT_TRUE(OnSkewer(n)) << n;
        EXPECT_TRUE(ctx.FindAny(n)->activeSelf()) << n;
        EXPECT_EQ(ctx.FindAny(n)->tag(), "Ingredient") << n;
    }
    EXPECT_EQ(MediumPulses(), 0);
    EXPECT_EQ(Shakes(), 0);
    EXPECT_EQ(ctx.sounds().Count("Snatch"), 0);
    EXPECT_FLOAT_EQ(P().speed, 10.0f) << "the run does not brake";
}

TEST_F(Obstacle, TheBodyAndUntaggedIngredientsPassEveryKindUntouched) {
    for (const int kind : {KNIFE, FORK, GAS_STOVE, SPATULA}) {
        SCOPED_TRACE(kind);
        FixtureIds hazardIds;
        SceneFile s = MakeGameScene(options, hazardIds);
        AddIngredient(s, hazardIds, 0, TOMATO, 0.5f, {0, 1, 3}, "A");
        const HazardIds h = AddHazard(s, hazardIds, 0, kind, {0, 1.5f, 10}, {3, 3, 1}, "Hazard");
        GameContext run;
        ASSERT_NO_FATAL_FAILURE(Start(run, s, 10));
        Player& p = *Player::Instance();
        run.Simulate(0.5);
        ASSERT_EQ(p._Ingredients.size(), 1u);
        engine::GameObject& a = *run.FindAny("A");
        a.SetTag("Untagged");  // as a hazard leaves the ingredients it has taken
        const size_t pulses = engine::HapticsSystem::Current()->played().size();
        run.Simulate(1.0);
        ASSERT_GT(p.transform().position().z, 12.0f);
        const std::string volume = h.blade ? "HazardVolume" : "Hazard";
        EXPECT_FALSE(run.FindAny(volume)->GetComponent<Obstacles>()->isCollided);
        EXPECT_EQ(engine::HapticsSystem::Current()->played().size(), pulses);
        EXPECT_EQ(engine::CameraShaker::Instance()->shakeCount(), 0);
        EXPECT_EQ(run.sounds().Count("Snatch") + run.sounds().Count("Burn"), 0);
        EXPECT_FLOAT_EQ(p.speed, 10.0f);
        EXPECT_TRUE(a.activeSelf());
        EXPECT_EQ(p._Ingredients.size(), 1u);
        EXPECT_FALSE(a.GetComponent<Ingredient>()->burningPE->isEmitting());
        EXPECT_EQ(ChallangeManager::Instance()->_Challanges[0]._Challange[0].count, 1);
    }
}
