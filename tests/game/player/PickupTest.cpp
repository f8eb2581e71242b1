/*
 * Runs the player along a track and checks what its contacts do: ingredients stack on the skewer
 * and can be taken off again, rolling volumes switch rolling on and off, and fall volumes lose the
 * run. A test adds its objects to the scene description first, since they only count once the
 * scene is loaded, then runs for a time that follows from distance over speed. At speed 10 an
 * object at z 5 is met after about half a second. Results are read from the player, its probe, the
 * sounds, the haptics and the log.
 */
#include "PlayerProbe.h"
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/player/Ingredient.h"
#include "game/player/MainCamera.h"

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::LogLevel;
using engine::Vector3;

namespace {

struct Track : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene = MakeGameScene(options, ids);
    GameContext ctx;

    // Objects have to be in the scene before this call. A failed ASSERT in here leaves only this
    // method, not the calling test. The error check comes right after loading, so errors logged
    // later in the run do not trip it.
    void Run(float speed = 10) {
        ASSERT_TRUE(ctx.Load(scene));
        ASSERT_EQ(ctx.log().Count(LogLevel::Error), 0u) << ErrorLines(ctx.log());
        ctx.StepFrames(1);
        P().speed = speed;
    }
    Player& P() { return *Player::Instance(); }
    PlayerProbe Probe() { return PlayerProbe(P()); }
    Ingredient* Ing(const std::string& name) { return ctx.Find(name)->GetComponent<Ingredient>(); }
    float LocalZ(const std::string& name) { return ctx.Find(name)->transform().localPosition().z; }
};

}  // namespace

TEST_F(Track, PickupsStackAlongTheSkewer) {
    AddIngredient(scene, ids, 0, 1, 0.5f, {0, 1, 3}, "A");
    AddIngredient(scene, ids, 0, 4, 0.3f, {0, 1, 6}, "B");
    AddIngredient(scene, ids, 0, 1, 0.4f, {0, 1, 9}, "C");
    Run();
    ctx.Simulate(1.5);
    ASSERT_EQ(P()._Ingredients.size(), 3u);
    EXPECT_EQ(P()._Ingredients[0].Get(), Ing("A"));
    // Each ingredient takes its own room plus 0.15: A sits at 0, B at 0.5 + 0.15 = 0.65, C at 0.65
    // + 0.3 + 0.15 = 1.1, and the next free place is 1.1 + 0.4 + 0.15 = 1.65.
    EXPECT_NEAR(P().ingredientZPose, 1.65f, 1e-5f);
    ctx.Simulate(0.6);  // the slides onto the skewer have ended
    EXPECT_NEAR(LocalZ("A"), 0.0f, 1e-5f);
    EXPECT_NEAR(LocalZ("B"), 0.65f, 1e-5f);
    EXPECT_NEAR(LocalZ("C"), 1.1f, 1e-5f);
    EXPECT_EQ(ctx.Find("A")->transform().parent()->gameObject().name(), "IngredientsParent");
    EXPECT_EQ(ctx.sounds().Count("IngredientCollect"), 3);
    EXPECT_EQ(engine::HapticsSystem::Current()->played().size(), 3u);
    EXPECT_FALSE(ctx.Find("A")->transform().Find("Sparkle")->gameObject().activeSelf());

    // Taking the middle one off from its own place slides the top one down.
    P().ingredientZPose = LocalZ("B");
    // Restacking starts from ingredientZPose, which is why it was set to B's place first. C moves
    // to 0.65, and the next free place becomes 0.65 + 0.4 + 0.15 = 1.2.
    P().ArrangeIngredient(Ing("B"));
    EXPECT_NEAR(P().ingredientZPose, 1.2f, 1e-5f);
    ctx.Simulate(0.6);
    EXPECT_NEAR(LocalZ("C"), 0.65f, 1e-5f);
    ASSERT_EQ(P()._Ingredients.size(), 2u);
    EXPECT_EQ(P()._Ingredients[1].Get(), Ing("C"));
}

TEST_F(Track, RemovingTheTopLeavesItsPlaceForTheNextPickup) {
    AddIngredient(scene, ids, 0, 1, 0.5f, {0, 1, 3}, "A");
    AddIngredient(scene, ids, 0, 1, 0.3f, {0, 1, 5}, "B");
    AddIngredient(scene, ids, 0, 1, 0.4f, {0, 1, 20}, "C");
    Run();
    // At speed 10 the player is near z 12 by now, past A and B but well short of C at 20.
    ctx.Simulate(1.2);
    ASSERT_EQ(P()._Ingredients.size(), 2u);
    P().ingredientZPose = LocalZ("B");
    P().ArrangeIngredient(Ing("B"));
    // Nothing stood above B, so the free place stays where B was and C takes it later.
    EXPECT_NEAR(P().ingredientZPose, 0.65f, 1e-5f);
    P().ArrangeIngredient(Ing("B"));  // not on the skewer any more: nothing happens
    EXPECT_EQ(P()._Ingredients.size(), 1u);
    ctx.Simulate(1.5);
    ASSERT_EQ(P()._Ingredients.size(), 2u);
    EXPECT_NEAR(LocalZ("C"), 0.65f, 1e-5f);
}

TEST_F(Track, BurstsTakeTheIngredientsColours) {
    AddIngredient(scene, ids, 0, 1, 0.5f, {0, 1, 2}, "A");
    Run();
    ctx.Simulate(0.6);
    const engine::Color expected[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    // Each of the five collect bursts takes the ingredient colour of its own index.
    for (int i = 0; i < 5; ++i) {
        auto* ps = ctx.Find("Collect " + std::to_string(i))->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(ps->main().startColor(), expected[i]) << "burst " << i;
    }
    // A is the first on the skewer, so its place is 0.
    P().ingredientZPose = 0;
    P().ArrangeIngredient(Ing("A"));
    // Unlike the collect bursts, the three explosion bursts share the ingredient's first colour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ctx.Find("Explode " + std::to_string(i))->GetComponent<engine::ParticleSystem>()->main().startColor(),
                  expected[0]);
}

TEST_F(Track, TooFewBurstColoursAreReportedNotFatal) {
    const int id = AddIngredient(scene, ids, 0, 1, 0.5f, {0, 1, 2}, "A");
    // Replaces the list of colours with a single one before loading. Run accepts no error at load,
    // so the report checked below has to come after it, and the ingredient must still be
    // collected.
    scene.Fields(id, "Ingredient")["_Color"] = {"#ff0000"};
    Run();
    ctx.Simulate(0.6);
    EXPECT_TRUE(ctx.log().Contains("has 1 burst colours; 5 are needed", LogLevel::Error));
    EXPECT_EQ(P()._Ingredients.size(), 1u);
}

// Rolling contacts toggle the state. At speed 10 they come near 0.5, 0.7 and 1.5 s: the first
// starts rolling, the second is too close to count, the third ends it. The bobbing is then due
// near 2.15 s, between the last two checks at about 1.55 and 2.25 s.
TEST_F(Track, RollingContactsAreDebouncedAndTheBobbingComesBack) {
    AddVolume(scene, ids, 0, "Rolling", {0, 1, 5}, {8, 4, 0.2f});
    AddVolume(scene, ids, 0, "Rolling", {0, 1, 7}, {8, 4, 0.2f});   // 0.2 s later: dropped
    AddVolume(scene, ids, 0, "Rolling", {0, 1, 15}, {8, 4, 0.2f});  // leaves the section
    Run();
    ctx.Simulate(0.55);
    EXPECT_TRUE(Probe().isRolling());
    ctx.Simulate(0.3);
    EXPECT_TRUE(Probe().isRolling()) << "the second contact came within 0.65 s";
    ctx.Simulate(0.7);
    EXPECT_FALSE(Probe().isRolling());
    auto& body = ctx.Find("Body")->transform();
    EXPECT_EQ(engine::Tween::Count(body.gameObject()), 0) << "the bobbing waits 0.65 s";
    ctx.Simulate(0.7);
    EXPECT_EQ(engine::Tween::Count(body.gameObject()), 1);
}

TEST_F(Track, AFallLosesTheRunOnceAndStopsTheRunning) {
    AddVolume(scene, ids, 0, "Fall", {0, 1, 5}, {8, 4, 1});
    // This volume overlaps the one before it, yet the loss must sound and be logged only once.
    AddVolume(scene, ids, 0, "Fall", {0, 1, 5.5f}, {8, 4, 1});
    Run();
    MainCamera::Instance()->isFollow = true;
    ctx.Simulate(0.6);
    EXPECT_TRUE(GameManager::Instance()->isGameOver);
    EXPECT_TRUE(Probe().isFinish());
    // Read after the fall, so the exact comparison below shows that the player no longer advances
    // at all.
    const float z = P().transform().position().z;
    ctx.Simulate(0.6);
    EXPECT_EQ(P().transform().position().z, z);
    EXPECT_FALSE(MainCamera::Instance()->isFollow);
    EXPECT_EQ(ctx.sounds().Count("GameOver"), 1);
    EXPECT_TRUE(ctx.Find("levelFailPanel"));
    EXPECT_EQ(std::count_if(ctx.log().lines.begin(), ctx.log().lines.end(),
                            [](const auto& l) { return l.text == "Game fail level:- 1"; }),
              1);
}

// The fall shows: in the half second before the fail screen the runner plunges down the gap,
// upright and where it stood along the track.
TEST_F(Track, AFallDropsTheRunnerDownTheGapBeforeTheFailScreen) {
    AddVolume(scene, ids, 0, "Fall", {0, 1, 5}, {8, 4, 1});
    // The floor ends before the drop, as the track does at a hole.
    auto& floor = scene.Object(ids.floor);
    // A length of 100 centred on z -47 ends the floor at z 3, two units before the centre of the
    // fall volume.
    floor["position"] = {0, -0.5, -47};
    floor["components"][0]["fields"]["size"] = {8, 1, 100};
    Run();
    const float height = P().transform().position().y;
    float z = 0;
    for (int frame = 0; frame < 60 && !GameManager::Instance()->isGameOver; ++frame) {
        ctx.StepFrames(1);
        // Keeps the position of the latest frame, so after the loop z is where the runner was when
        // the run was lost.
        z = P().transform().position().z;
    }
    ASSERT_TRUE(GameManager::Instance()->isGameOver);
    // Stops just short of the half second at which the fail screen comes. A drop from rest at 9.81
    // would cover only about 1 unit in this time, so the 1.5 asked for below needs a quicker
    // plunge.
    ctx.Simulate(0.45);
    EXPECT_FALSE(ctx.Find("levelFailPanel")) << "the fail screen waits half a second";
    EXPECT_LT(P().transform().position().y, height - 1.5f) << "the runner drops out of sight";
    EXPECT_NEAR(P().transform().position().z, z, 1e-3f);
    EXPECT_NEAR(engine::QuaternionToEuler(P().transform().rotation()).x, 0.0f, 1e-3f) << "upright";
}

TEST_F(Track, AFallAfterTheFinishStillCountsAFinishAfterAFallDoesNot) {
    {
        // Each case adds its volume to its own copy of the scene, and its context ends with the
        // block, so Player::Instance() and the other singletons belong to one run at a time.
        SceneFile s = scene;
        AddVolume(s, ids, 0, "Fall", {0, 1, 61}, {8, 4, 1});
        GameContext run;
        ASSERT_TRUE(run.Load(s));
        run.StepFrames(1);
        Player::Instance()->speed = 20;
        run.Simulate(4.0);  // crosses the finish line at 60; the run-in then passes the fall volume at 61
        EXPECT_TRUE(GameManager::Instance()->isGameOver);
    }
    {
        SceneFile s = scene;
        // The volume lies one unit before the finish line at 60. At speed 20 the fall comes near
        // 2.95 s, which leaves time within the 4 s for the fail screen and for any eating sequence
        // that wrongly started.
        AddVolume(s, ids, 0, "Fall", {0, 1, 59}, {8, 4, 1});
        GameContext run;
        ASSERT_TRUE(run.Load(s));
        run.StepFrames(1);
        Player::Instance()->speed = 20;
        run.Simulate(4.0);
        EXPECT_EQ(run.sounds().Count("GameOver"), 1);
        EXPECT_FALSE(run.Find("tapHand")) << "no eating sequence after a fall";
    }
}
