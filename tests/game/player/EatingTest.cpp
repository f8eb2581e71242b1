/*
 * Checks the end of a level: the character runs over the finish line with its skewer, and each tap
 * then bites into it until the level is won, or lost if the skewer is empty. RunToTheHead brings
 * the game to the point where a tap counts, and EatAll taps on from whatever state a test has
 * reached. PlayerProbe supplies the bite state of the player, while meshes, sounds and panels show
 * the outcome.
 */
#include "PlayerProbe.h"
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/player/Ingredient.h"
#include "game/player/MainCamera.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::LogLevel;

namespace {

struct Eating : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene = MakeGameScene(options, ids);
    GameContext ctx;

    /// Lines up `n` ingredients on the track, runs through them and over the finish line, and
    /// waits until the skewer is ready to be bitten.
    void RunToTheHead(int n) {
        for (int i = 0; i < n; ++i) AddIngredient(scene, ids, 0, 1, 0.4f, {0, 1, 5.0f + 2.0f * i}, "I" + std::to_string(i));
        ASSERT_TRUE(ctx.Load(scene));
        ctx.StepFrames(1);
        P().speed = 20;
        RunUntilFinished();
        ctx.Simulate(0.8);
    }
    // Gives up after 600 frames, 10 s at 1/60 s a step, so that a run that never finishes fails
    // with its position instead of hanging.
    void RunUntilFinished() {
        for (int frame = 0; frame < 600 && !Probe().isFinish(); ++frame) ctx.StepFrames(1);
        ASSERT_TRUE(Probe().isFinish()) << "the finish line was not reached; z = " << P().transform().position().z;
    }
    /// Taps until the skewer is eaten; returns the taps it took.
    int EatAll() {
        // A bite index of 3 means all three stages are done. The 0.25 s after each tap lets the
        // bite end, since a tap during a bite is ignored; the limit of 50 ends the loop if nothing
        // advances.
        int taps = 0;
        while (Probe().biteIndex() < 3 && taps < 50) {
            ctx.TapScreen();
            ++taps;
            ctx.Simulate(0.25);
        }
        return taps;
    }
    Player& P() { return *Player::Instance(); }
    PlayerProbe Probe() { return PlayerProbe(P()); }
    // True only while the ingredient shows the mesh of exactly this stage, counted from 0: one
    // bitten to stage 2 no longer answers to stage 0.
    bool Bitten(int index, int stage) {
        auto* ing = P()._Ingredients[static_cast<size_t>(index)].Get();
        return ing->_MeshFilter->mesh() == ing->bites[static_cast<size_t>(stage)];
    }
};

}  // namespace

TEST_F(Eating, TheRunInLinesUpTheSkewerAndWaitsForATap) {
    RunToTheHead(2);
    EXPECT_TRUE(Probe().eatingMode());
    EXPECT_FALSE(MainCamera::Instance()->isFollow);
    EXPECT_NEAR(P().transform().forward().x, -1.0f, 1e-3f) << "turned in to face the head";
    EXPECT_TRUE(ctx.Find("tapHand"));
    auto* head = ctx.Find("Head 1")->GetComponent<engine::Animator>();
    EXPECT_FALSE(head->GetBool("Idle"));
    // The ingredient to be bitten stands at half its room from the mouth.
    auto* m = P()._Ingredients[static_cast<size_t>(Probe().middleIndex())].Get();
    EXPECT_NEAR(m->transform().position().x, 0.2f, 0.05f);
}

TEST_F(Eating, OneIngredientTakesThreeTapsWithTheRolls) {
    RunToTheHead(1);
    ctx.TapScreen();
    ctx.Simulate(0.2);
    EXPECT_TRUE(Bitten(0, 0));
    EXPECT_EQ(Probe().biteIndex(), 1);
    EXPECT_EQ(EatAll(), 2);
    EXPECT_TRUE(Bitten(0, 2));
    EXPECT_TRUE(ctx.Find("Head 1")->GetComponent<engine::Animator>()->GetBool("Win"));
    EXPECT_FALSE(ctx.Find("tapHand"));
    ctx.Simulate(3.0);
    EXPECT_EQ(ctx.sounds().Count("Burp"), 1);
    EXPECT_EQ(ctx.sounds().Count("Male"), 1) << "level index 0 has a male voice in the fixture";
    EXPECT_EQ(ctx.sounds().Count("LevelComplete"), 1);
    EXPECT_EQ(ctx.sounds().Count("Bites"), 3);
    EXPECT_TRUE(ctx.Find("levelCompletePanel"));
}

TEST_F(Eating, FourIngredientsBiteThreeThenOnePerStage) {
    RunToTheHead(4);
    EXPECT_EQ(Probe().ingredientBiteCount(), 3);
    EXPECT_EQ(Probe().middleIndex(), 2);
    ctx.TapScreen();
    ctx.Simulate(0.2);
    EXPECT_TRUE(Bitten(3, 0) && Bitten(2, 0) && Bitten(1, 0));
    EXPECT_FALSE(Bitten(0, 0));
    EXPECT_EQ(Probe().middleIndex(), 0);
    ctx.TapScreen();
    ctx.Simulate(0.2);
    EXPECT_TRUE(Bitten(0, 0));
    EXPECT_EQ(Probe().biteIndex(), 1);
    // Each stage takes two taps, one for the top three and one for the last ingredient: 2 x 3
    // stages = 6, two of them already made above.
    EXPECT_EQ(2 + EatAll(), 6);
}

TEST_F(Eating, SevenIngredientsMoveTheMiddleByThree) {
    RunToTheHead(7);
    EXPECT_EQ(Probe().middleIndex(), 5);
    ctx.TapScreen();
    ctx.Simulate(0.2);
    EXPECT_TRUE(Bitten(6, 0) && Bitten(5, 0) && Bitten(4, 0));
    EXPECT_EQ(Probe().middleIndex(), 2);
    EXPECT_EQ(Probe().ingredientBiteCount(), 3);
    // Seven are bitten as 3 + 3 + 1, three taps a stage and 9 in all; the first was made above.
    EXPECT_EQ(1 + EatAll(), 9);
}

TEST_F(Eating, TapsDuringABiteAreIgnored) {
    RunToTheHead(4);
    ctx.TapScreen();
    ctx.TapScreen();  // 2 frames later: the bite is still in progress
    ctx.Simulate(0.3);
    // Index 0 is what a second bite would have reached, as the first takes indices 3, 2 and 1.
    EXPECT_FALSE(Bitten(0, 0)) << "only one bite was taken";
    EXPECT_EQ(ctx.sounds().Count("Bites"), 1);
}

TEST_F(Eating, AnEmptySkewerLosesTheLevel) {
    RunToTheHead(0);
    EXPECT_TRUE(GameManager::Instance()->isGameOver);
    EXPECT_FALSE(ctx.Find("tapHand"));
    EXPECT_TRUE(ctx.Find("Head 1")->GetComponent<engine::Animator>()->GetBool("Loss"));
    EXPECT_EQ(ctx.sounds().Count("GameOver"), 1);
    EXPECT_TRUE(ctx.Find("levelFailPanel"));
    ctx.TapScreen();
    ctx.Simulate(0.5);
    EXPECT_EQ(ctx.sounds().Count("Bites"), 0);
}

TEST_F(Eating, TheVoiceFollowsTheLevelIndexNotTheCounter) {
    options.isMale = {true, false, true};
    // Built again because the scene member was made before isMale changed. Level index 1 is the
    // female entry, while a counter of 6 wrapped over three levels would land on a male one,
    // whether counted from 0 or 1. The saved values have to be in place before Load.
    scene = MakeGameScene(options, ids);
    engine::PlayerPrefs::SetInt("LevelManager", 1);
    engine::PlayerPrefs::SetInt("LevelCounter", 6);
    for (int i = 0; i < 1; ++i) AddIngredient(scene, ids, 1, 1, 0.4f, {0, 1, 5}, "X");
    ASSERT_TRUE(ctx.Load(scene));
    ctx.StepFrames(1);
    P().speed = 20;
    RunUntilFinished();
    ctx.Simulate(0.8);
    EatAll();
    ctx.Simulate(3.0);
    EXPECT_EQ(ctx.sounds().Count("Female"), 1);
    EXPECT_EQ(ctx.sounds().Count("Male"), 0);
}
