#include "Moments.h"
#include "PlayerProbe.h"
#include "Pose.h"
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/player/Ingredient.h"
#include "game/player/MainCamera.h"

#include "engine/animation/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::Vector3;

namespace {

constexpr float kZPose = 0.4f;

/// The share of an ease-out turn of `seconds` done after its first frame.
float FirstStep(double seconds) {
    return engine::EaseFraction(engine::Ease::EaseOutExpo, static_cast<float>(kFrame / seconds));
}

/// Degrees in -180..180.
float Wrapped(float degrees) { return engine::DeltaAngle(0, degrees); }

struct FinishTimeline : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene = MakeGameScene(options, ids);
    GameContext ctx;
    /// The character's and the camera's positions in the frame of the finish-line contact.
    Vector3 contact, cameraAtContact;

    /// Starts a run with `n` ingredients on the track, the camera following as in play.
    void Run(int n) {
        for (int i = 0; i < n; ++i)
            AddIngredient(scene, ids, 0, 1, kZPose, {0, 1, 5.0f + 2.0f * i}, "I" + std::to_string(i));
        ASSERT_TRUE(ctx.Load(scene));
        ctx.StepFrames(1);
        P().speed = 20;
        MainCamera::Instance()->isFollow = true;
    }
    bool Finished() {
        if (!Probe().isFinish()) return false;
        contact = Pos();
        cameraAtContact = Camera().position();
        return true;
    }
    /// Runs over the finish line and waits until a tap bites.
    void RunToTheHead(int n) {
        Run(n);
        for (int frame = 0; frame < 600 && !Probe().isFinish(); ++frame) ctx.StepFrames(1);
        ASSERT_TRUE(Probe().isFinish());
        ctx.Simulate(0.8);
        ASSERT_TRUE(Probe().eatingMode());
    }
    /// Presses the screen; the tap's frame is the trigger, and the press is released after it.
    std::function<bool()> Tap() {
        Input()->PushPointerDown(540, 1200);
        return [this] {
            if (!Probe().isBite()) return false;
            Input()->PushPointerUp(540, 1200);
            return true;
        };
    }

    Player& P() { return *Player::Instance(); }
    PlayerProbe Probe() { return PlayerProbe(P()); }
    Vector3 Pos() { return P().transform().position(); }
    engine::Quaternion Rotation() { return P().transform().rotation(); }
    engine::Transform& Camera() { return MainCamera::Instance()->transform(); }
    engine::InputSystem* Input() { return ctx.engine().GetSubsystem<engine::InputSystem>(); }
    engine::Animator& Head() { return *ctx.Find("Head 1")->GetComponent<engine::Animator>(); }
    engine::Rigidbody& Body() { return *P().GetComponent<engine::Rigidbody>(); }
    bool Released() { return Body().useGravity() && Body().constraints() == engine::RigidbodyConstraints::None; }
    bool WallsOff() {
        return !ctx.Find("LeftWall")->GetComponent<engine::BoxCollider>()->enabled() &&
               !ctx.Find("RightWall")->GetComponent<engine::BoxCollider>()->enabled();
    }
    bool Emitting(const std::string& burst) {
        return ctx.Find(burst)->GetComponent<engine::ParticleSystem>()->isEmitting();
    }
    bool Bitten(int index, int stage) {
        auto* ing = P()._Ingredients[static_cast<size_t>(index)].Get();
        return ing->_MeshFilter->mesh() == ing->bites[static_cast<size_t>(stage)];
    }
    /// Where the eaten skewer's character is thrown: beside the empty skewer point as it stands now.
    Vector3 ThrowTarget() { return ctx.Find("EmptySkewerPoint")->transform().position() + Vector3(2, 0, 0); }
};

}  // namespace

TEST_F(FinishTimeline, TheRunInTurnAndCameraSwing) {
    Run(2);
    ExpectMoments(ctx, [this] { return Finished(); },
                  {
                      {0, "the walls are switched off", [&] { return WallsOff(); }},
                      {0, "the camera stops following", [&] { return !MainCamera::Instance()->isFollow; }},
                      {0.35, "the head stops idling", [&] { return !Head().GetBool("Idle"); }},
                      // Tweens take their first step in the frame after they start.
                      {0.35 + kFrame, "the run-in and the camera swing set off",
                       [&] {
                           return !Near(Pos(), contact, 1e-3f) && !Near(Camera().position(), cameraAtContact, 1e-3f);
                       }},
                      {0.6, "the run-in ends at x 4.8, 11 further on, at the same height",
                       [&] { return Near(Pos(), {4.8f, contact.y, contact.z + 11}, 1e-4f); }},
                      {0.6, "the character faces the head (yaw -90)",
                       [&] { return Near(YawOf(P().transform()), -90, 0.01f); }},
                      {0.65, "the middle ingredient stands at half its room from the mouth",
                       [&] {
                           auto* m = P()._Ingredients[static_cast<size_t>(Probe().middleIndex())].Get();
                           return Near(m->transform().position().x, 0.5f * kZPose, 1e-4f);
                       }},
                      {FrameAtOrAfter(0.66), "taps bite", [&] { return Probe().eatingMode(); }},
                      {0.7, "the tap hint shows", [&] { return ctx.Find("tapHand") != nullptr; }},
                      {0.7 + kFrame, "the tap hint pulses",
                       [&] { return ctx.Find("tapHand")->transform().localScale().x < 1; }},
                      {1.1, "the camera has swung to yaw -20", [&] { return Near(YawOf(Camera()), -20, 0.005f); }},
                      {1.1, "the camera has moved to (8.37, 12.51, z - 10)",
                       [&] { return Near(Camera().position(), {8.37f, 12.51f, contact.z - 10}, 1e-3f); }},
                  });
}

TEST_F(FinishTimeline, EachStageEndsWithARollAndTheLastThrowsTheSkewerAway) {
    RunToTheHead(1);
    // One ingredient: every tap bites it and finishes a stage. Its index 0 is even, so every
    // bite bursts.
    const float rolls[] = {-120, 240, 240};
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const engine::Quaternion before = P().transform().rotation();
        const int bites = ctx.sounds().Count("Bites");
        // The character stands still until the stage ends, when the throw reads the point.
        const Vector3 throwTarget = ThrowTarget();
        const double stageEnd = 0.05 + kFrame;  // the frame after the bite
        std::vector<Moment> moments = {
            {0.05, "the bitten shape of this stage shows", [&] { return Bitten(0, stage); }},
            {0.05, "a bite sound", [&] { return ctx.sounds().Count("Bites") == bites + 1; }},
            {0.05, "a bite burst", [&] { return Emitting("BiteEffect"); }},
            {stageEnd, "the stage is over", [&] { return Probe().biteIndex() == stage + 1; }},
            {0.15, "the head's bite ends", [&] { return !Head().GetBool("Bite"); }},
            // -120 and +240 end on the same pose; the first step of the roll tells them apart.
            {stageEnd + kFrame, "the roll sets off the right way round",
             [&] {
                 return Near(RollBetween(before, Rotation()), Wrapped(rolls[stage] * FirstStep(0.2)), 0.05f);
             }},
            {stageEnd + 0.2, "the roll about the forward axis ends",
             [&] { return Near(RollBetween(before, Rotation()), Wrapped(rolls[stage]), 0.01f); }},
        };
        if (stage < 2) {
            moments.push_back(
                {stageEnd + FrameAtOrAfter(0.06), "taps bite again", [&] { return Probe().eatingMode(); }});
        } else {
            moments.insert(moments.end(), {
                {stageEnd, "the tap hint hides", [&] { return ctx.Find("tapHand") == nullptr; }},
                {stageEnd, "the body is released: gravity on, no constraints", [&] { return Released(); }},
                {stageEnd, "the head wins", [&] { return Head().GetBool("Win"); }},
                {stageEnd + 0.5, "the character is thrown beside the empty skewer point",
                 [&] { return Near(Pos(), throwTarget, 1e-4f); }},
                {stageEnd + 0.5, "a burp",
                 [&] { return ctx.sounds().Count("Burp") == 1 && Emitting("BurpEffect"); }},
                {stageEnd + 1.25, "the head's voice", [&] { return ctx.sounds().Count("Male") == 1; }},
                {stageEnd + 2.75, "the level-complete screen",
                 [&] { return ctx.sounds().Count("LevelComplete") == 1 && ctx.Find("levelCompletePanel"); }},
            });
        }
        ExpectMoments(ctx, Tap(), moments);
        ctx.Simulate(0.6);  // the bite burst's cycle ends before the next tap
    }
}

TEST_F(FinishTimeline, AnEmptySkewerIsThrownAwayWhenTheRunInEnds) {
    Run(0);
    const Vector3 point = ctx.Find("EmptySkewerPoint")->transform().localPosition();
    ExpectMoments(ctx, [this] { return Finished(); },
                  {
                      {0.6, "the head has lost", [&] { return Head().GetBool("Loss"); }},
                      {0.6, "GameOver sounds", [&] { return ctx.sounds().Count("GameOver") == 1; }},
                      {0.6, "the level-fail screen", [&] { return ctx.Find("levelFailPanel") != nullptr; }},
                      {0.6, "the body is released: gravity on, no constraints", [&] { return Released(); }},
                      // Beside the empty skewer point as the run-in and the turn left it. The
                      // throw reads the point in the frame the run-in ends, before the turn's
                      // last step there: its x is a few thousandths off, the rest is exact.
                      {1.1, "the character is thrown beside the empty skewer point",
                       [&] {
                           const Vector3 runInEnd{4.8f, contact.y, contact.z + 11};
                           const Vector3 target =
                               runInEnd + engine::EulerToQuaternion({0, -90, 0}) * point + Vector3(2, 0, 0);
                           const Vector3 at = Pos();
                           return Near(at.x, target.x, 0.01f) && Near(at.y, target.y, 1e-4f) &&
                                  Near(at.z, target.z, 1e-3f);
                       }},
                  });
    EXPECT_TRUE(GameManager::Instance()->isGameOver);
}
