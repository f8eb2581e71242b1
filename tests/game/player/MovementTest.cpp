/*
 * Checks how the player moves over a counted number of frames: running, steering, the skewer's
 * lean, the running height, the camera and braking. The fixture loads a scene for each test with
 * the joystick active and the player at speed 0. A test then sets speed, sensitivity, axis or
 * position, steps frames and compares the outcome with a worked-out value. Those values rely on
 * one physics step per frame.
 */
#include "PlayerProbe.h"
#include "support/game/GameFixture.h"

#include "game/player/MainCamera.h"
#include "game/player/Player.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace game_test;

namespace {

struct Movement : ::testing::Test {
    FixtureOptions options;
    FixtureIds ids;
    GameContext ctx;
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step per frame
        ASSERT_TRUE(ctx.Load(MakeGameScene(options, ids)));
        ctx.FindAny("joyStick")->SetActive(true);
        ctx.StepFrames(1);
    }
    Player& P() { return *Player::Instance(); }
    engine::Vector3 Pos() { return P().transform().position(); }
};

// Wraps the yaw into -180..180, so that 359 reads as -1.
float Yaw(const engine::Transform& t) { return engine::DeltaAngle(0, t.localEulerAngles().y); }

}  // namespace

TEST_F(Movement, RunsForwardAtItsSpeed) {
    P().speed = 6;
    const float z0 = Pos().z;
    ctx.StepFrames(60);
    EXPECT_NEAR(Pos().z - z0, 6.0f, 1e-3f);
}

TEST_F(Movement, SteersSidewaysByAxisTimesSensitivityEvenStanding) {
    const float x0 = Pos().x;
    ctx.HoldAxis(1.0f);
    ctx.StepFrames(1);  // pushed input applies at the start of the next frame
    const float dt = 1.0f / 60.0f;
    // With the axis at 1 this is sensitivity / 6000: a sensitivity of 60 would give 0.01 a frame.
    const float perStep = 1.0f * P().sensitivity * dt * 0.01f;
    EXPECT_NEAR(Pos().x - x0, perStep, 1e-4f) << "one step with the axis held";
    EXPECT_EQ(Pos().z, 0.0f) << "speed 0 does not advance";
}

TEST_F(Movement, ZeroSensitivityStopsSteeringButTheSkewerStillTurns) {
    P().sensitivity = 0;
    ctx.HoldAxis(-1.0f);
    ctx.StepFrames(30);
    EXPECT_NEAR(Pos().x, 0.0f, 1e-5f);
    PlayerProbe probe(P());
    EXPECT_NEAR(Yaw(probe.stick()), -1.0f, 0.05f) << "a full deflection leans the skewer one degree";
    ctx.HoldAxis(0.0f);
    ctx.StepFrames(60);
    EXPECT_NEAR(Yaw(probe.stick()), 0.0f, 1e-3f) << "released, the yaw eases back";
}

TEST_F(Movement, HeightEasesBackToTheRunningHeight) {
    P().transform().SetPosition({0, 3, 0});
    ctx.StepFrames(1);
    const float afterOne = Pos().y;
    // Each frame closes 2/60 of the gap that is left: 3 - 2 * 2/60 = 2.933 after the first. After
    // 301 frames the gap of 2 is below 0.0001.
    const float c = 2.0f / 60.0f;
    EXPECT_NEAR(afterOne, 3.0f + (1.0f - 3.0f) * c, 1e-4f);
    ctx.StepFrames(300);
    EXPECT_NEAR(Pos().y, 1.0f, 1e-3f);
}

TEST_F(Movement, TheCameraFollowsOnlyWhileFollowing) {
    auto& cam = MainCamera::Instance()->transform();
    const engine::Vector3 before = cam.position();
    P().speed = 5;
    ctx.StepFrames(30);
    EXPECT_EQ(cam.position(), before);
    MainCamera::Instance()->isFollow = true;
    // One frame is enough: the camera takes its full offset at once, though the player has run 2.5
    // units ahead.
    ctx.StepFrames(1);
    const engine::Vector3 offset = cam.position() - Pos();
    EXPECT_NEAR(offset.y, 11.2f, 1e-4f);
    EXPECT_NEAR(offset.z, -8.430767f, 1e-4f);
}

TEST_F(Movement, BrakingStopsAndComesBackToTheDefaultSpeed) {
    // From speed 0 the checks for a standstill would hold without any braking.
    P().speed = P().defaultSpeed;
    P().OnChangeSpeed();
    ctx.Simulate(0.26);
    EXPECT_NEAR(P().speed, 0.0f, 1e-4f);
    ctx.StepFrames(4);  // 0.33 s: it stands from 0.25 to 0.35
    EXPECT_NEAR(P().speed, 0.0f, 1e-4f);
    ctx.Simulate(0.4);
    EXPECT_FLOAT_EQ(P().speed, P().defaultSpeed);
}
