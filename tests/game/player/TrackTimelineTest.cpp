/*
 * Pins down when things happen on the track: rolling sections, falls, pickups and the bobbing of
 * waiting ingredients. Tests add objects to the scene, start the run and hand ExpectMoments a
 * trigger and a table of moments counted from the trigger's frame. Every moment must be false one
 * frame early and true on time, so a condition that already holds beforehand fails. Several setup
 * steps exist only to make a condition start out false.
 */
#include "Moments.h"
#include "PlayerProbe.h"
#include "Pose.h"
#include "support/game/GameFixture.h"

#include "game/flow/GameManager.h"
#include "game/player/Ingredient.h"
#include "game/player/MainCamera.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {

struct TrackTimeline : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    SceneFile scene = MakeGameScene(options, ids);
    GameContext ctx;

    // Loads the scene as it stands, so volumes and ingredients must be added before this call. The
    // camera is set to follow so that the moment at which it stops can be seen as a change.
    void Run(float speed = 10) {
        ASSERT_TRUE(ctx.Load(scene));
        ctx.StepFrames(1);
        P().speed = speed;
        MainCamera::Instance()->isFollow = true;
    }
    Player& P() { return *Player::Instance(); }
    PlayerProbe Probe() { return PlayerProbe(P()); }
    engine::Rigidbody& Body() { return *P().GetComponent<engine::Rigidbody>(); }
    engine::Transform& Stick() { return Probe().stick(); }
    // Counts the tweens on the Body object: 1 while it bobs, 0 while it is still.
    int Bobbing() { return engine::Tween::Count(ctx.Find("Body")->transform().gameObject()); }
    bool WallsOff() {
        return !ctx.Find("LeftWall")->GetComponent<engine::BoxCollider>()->enabled() &&
               !ctx.Find("RightWall")->GetComponent<engine::BoxCollider>()->enabled();
    }
};

/// No rotation in the world.
bool Straight(const engine::Transform& t) { return DegreesBetween(t.rotation(), engine::IdentityRotation()) < 1e-3f; }

/// Degrees the skewer rolls about its own axis in one frame.
float RollPerFrame(engine::Transform& stick, GameContext& ctx) {
    // The rotation is copied before the step, since the transform changes in place. The step also
    // moves the caller's run on by one frame.
    const engine::Quaternion before = stick.rotation();
    ctx.StepFrames(1);
    return RollBetween(before, stick.rotation());
}

}  // namespace

TEST_F(TrackTimeline, ARollingSectionTurnsAndSpinsTheSkewerUntilItIsLeft) {
    AddVolume(scene, ids, 0, "Rolling", {0, 1, 5}, {8, 4, 0.2f});
    // 30 units at speed 10 take three seconds, far more than the time within which a repeated
    // contact is ignored.
    AddVolume(scene, ids, 0, "Rolling", {0, 1, 35}, {8, 4, 0.2f});  // three seconds later
    Run();
    ExpectMoments(ctx, [this] { return Probe().isRolling(); },
                  {
                      {0, "gravity acts on the character", [&] { return Body().useGravity(); }},
                      {0, "its rotation is frozen about x and y only",
                       [&] {
                           // Height and rotation about z stay free, so the character can drop and
                           // lean with a slope. The flags are compared as a whole, so one more
                           // frozen axis fails as well.
                           return Body().constraints() ==
                                  (RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY);
                       }},
                      {0, "the bobbing stops", [&] { return Bobbing() == 0; }},
                      {0.5, "the skewer has turned to yaw -90", [&] { return Near(YawOf(Stick()), -90, 0.01f); }},
                  });

    // Halfway through the three-second section, and for a second on, the skewer stays turned and spins a
    // full turn every 0.85 s.
    ctx.Simulate(1.0);
    EXPECT_NEAR(YawOf(Stick()), -90, 0.01f);
    // A full turn in 0.85 s is about -7.06 degrees per frame at 60 frames a second. That is far
    // below 180, so the measured roll cannot wrap round.
    const float perFrame = -360.0f * static_cast<float>(kFrame) / 0.85f;
    // Each pass uses six frames, one inside RollPerFrame and five at its end, so ten samples cover
    // one second. The run is then about 2.5 s into the section, before the second contact.
    for (int frame = 0; frame < 60; frame += 6) {
        EXPECT_NEAR(RollPerFrame(Stick(), ctx), perFrame, 0.01f) << "frame " << frame;
        EXPECT_NEAR(YawOf(Stick()), -90, 0.01f) << "frame " << frame;
        ctx.StepFrames(5);
    }
    ASSERT_TRUE(Probe().isRolling());
    // As a slope would, tip the character over about the running direction.
    P().transform().SetRotation(engine::EulerToQuaternion({0, 0, 25}));

    // The tilt of 25 degrees set just before makes the upright check false until the section is
    // left. The moments at 0 must all come in the very frame in which rolling ends.
    ExpectMoments(ctx, [this] { return !Probe().isRolling(); },
                  {
                      {0, "gravity stops acting", [&] { return !Body().useGravity(); }},
                      {0, "height and rotation are frozen",
                       [&] {
                           // Now the height is held and no rotation is left to physics, unlike in
                           // the rolling section.
                           return Body().constraints() ==
                                  (RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
                       }},
                      {0, "the character stands upright", [&] { return Straight(P().transform()); }},
                      {0, "the skewer sits back at its place",
                       [&] { return Stick().localPosition() == Vector3(0, 0, 0); }},
                      {0.6, "the skewer has turned back straight and stopped spinning",
                       [&] {
                           // A spinning skewer could pass through the straight pose for a frame,
                           // so there must also be no tween left on it.
                           return Straight(Stick()) && engine::Tween::Count(Stick().gameObject()) == 0;
                       }},
                      {0.65, "the bobbing comes back", [&] { return Bobbing() == 1; }},
                  });
}

TEST_F(TrackTimeline, AFallFailsTheLevelHalfASecondLater) {
    AddVolume(scene, ids, 0, "Fall", {0, 1, 5}, {8, 4, 1});
    Run();
    // The loss itself is the trigger: running and walls must change in that same frame, while the
    // camera, the sound and the screen wait 30 frames more.
    ExpectMoments(ctx, [] { return GameManager::Instance()->isGameOver; },
                  {
                      {0, "the running stops", [&] { return Probe().isFinish(); }},
                      {0, "the walls are switched off", [&] { return WallsOff(); }},
                      {0.5, "the camera stops following", [&] { return !MainCamera::Instance()->isFollow; }},
                      {0.5, "GameOver sounds", [&] { return ctx.sounds().Count("GameOver") == 1; }},
                      {0.5, "the level-fail screen", [&] { return ctx.Find("levelFailPanel") != nullptr; }},
                  });
}

TEST_F(TrackTimeline, APickupSwellsTheIngredientAsItSlidesOntoTheSkewer) {
    AddIngredient(scene, ids, 0, 1, 0.5f, {0, 1, 3}, "A");
    Run();
    engine::Transform& ing = ctx.Find("A")->transform();
    // A copy, because the punch changes the live scale and must end on exactly this value.
    const Vector3 scale = ing.localScale();
    // The punch lasts 0.5 s, so two frames in it is at 2/60 / 0.5 = 0.067 of its course. It starts
    // 0.1 s after the pickup, which puts its end at 0.6 s.
    const float twoFramesIn = 1 + engine::PunchOffset(1.75f, static_cast<float>(2 * kFrame / 0.5));
    ExpectMoments(ctx, [this] { return !P()._Ingredients.empty(); },
                  {
                      {0.1 + kFrame, "the swell starts after 0.1 s",
                       [&] { return ing.localScale().x > scale.x + 0.1f; }},
                      {0.1 + 2 * kFrame, "it is a punch of 1.75 times its scale",
                       [&] { return Near(ing.localScale(), scale * twoFramesIn, 1e-4f); }},
                      {FrameAtOrAfter(0.15), "the pickup burst plays",
                       [&] { return ctx.Find("Collect 0")->GetComponent<engine::ParticleSystem>()->isEmitting(); }},
                      {0.5, "it has slid onto its place on the skewer",
                       [&] { return Near(ing.localPosition(), {0, 0, 0}, 1e-5f); }},
                      {0.5, "it has turned to yaw 180",
                       [&] { return Near(engine::DeltaAngle(YawOf(ing), 180), 0, 0.01f); }},
                      {0.6, "the punch has settled on the scale it had", [&] { return ing.localScale() == scale; }},
                  });
}

TEST_F(TrackTimeline, AWaitingIngredientBobsUpToHeightTwoAndBack) {
    // Standing below height 1, so that the absolute height 2 and a rise by 1 differ.
    AddIngredient(scene, ids, 0, 1, 0.5f, {0, 0.5f, 30}, "A");
    // Loads without Run, which would use up the frame that starts the bobbing and shift time 0.
    // The player also keeps its speed of 0 and does not reach the ingredient at z 30.
    ASSERT_TRUE(ctx.Load(scene));
    auto height = [&] { return ctx.Find("A")->transform().position().y; };
    // The way up is 0.5 to 2, so halfway is 0.5 + 1.5 / 2 = 1.25. A rise by 1 would stand at 1.0
    // there and end at 1.5, failing both checks.
    ExpectMoments(ctx, [] { return true; },  // its first frame starts the bobbing
                  {
                      {0.5, "halfway up", [&] { return Near(height(), 1.25f, 1e-4f); }},
                      {1.0, "at world height 2", [&] { return Near(height(), 2, 1e-4f); }},
                      {1.5, "halfway down", [&] { return Near(height(), 1.25f, 1e-4f); }},
                      {2.0, "back where it stood", [&] { return Near(height(), 0.5f, 1e-4f); }},
                  });
}
