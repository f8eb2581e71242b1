/*
 * Runs camera shakes through an engine stepped frame by frame and checks that they move the
 * camera, add up, repeat exactly and leave no trace in its pose. ShakeScene supplies the world,
 * camera and shaker, while Follow, Runner and Probe play the game code that moves or reads the
 * camera. Order within a frame matters: Update sees the unshaken pose, Follow places the camera in
 * LateUpdate, and the shake lies on top once the frame is done. Two tests step a ShakeInstance by
 * hand, and the last one samples the noise alone.
 */
#include "support/TestContext.h"

#include "engine/shake/CameraShaker.h"
#include "engine/shake/ShakeWorld.h"
#include "engine/shake/internal/PerlinNoise.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::TestContext;

namespace {

/// Puts the camera at the target plus an offset after every per-frame step, as the game's
/// follow camera does.
class Follow : public Component {
    ENGINE_COMPONENT(Follow, "ShakeTest.Follow", Component)
public:
    // LateUpdate comes after the Runner's Update, so the camera takes this frame's player
    // position. Only the position is written; a shaken rotation has to be undone by the shaker.
    void LateUpdate() override { transform().SetPosition(target->transform().position() + offset); }
    Ref<GameObject> target;
    Vector3 offset{0, 5, -8};
};

/// Notes where game logic sees the camera during the per-frame steps.
class Probe : public Component {
    ENGINE_COMPONENT(Probe, "ShakeTest.Probe", Component)
public:
    void Update() override {
        positions.push_back(camera->transform().position());
        rotations.push_back(camera->transform().rotation());
    }
    Ref<GameObject> camera;
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
};

/// Moves forward every frame, like the running character.
class Runner : public Component {
    ENGINE_COMPONENT(Runner, "ShakeTest.Runner", Component)
public:
    // The follow position changes by 0.1 each frame, so a pose one frame stale can't pass an exact
    // comparison.
    void Update() override { transform().SetPosition(transform().position() + Vector3(0, 0, 0.1f)); }
};

struct ShakeScene {
    explicit ShakeScene(TestContext& ctx) {
        // Added first, because a shaker without this world gives a null Instance() and a logged
        // error.
        ctx.engine().AddSubsystem<ShakeWorld>();
        camera = ctx.Create("camera");
        camera->transform().SetEulerAngles({40, 0, 0});
        shaker = camera->AddComponent<CameraShaker>();
    }
    GameObject* camera;
    CameraShaker* shaker;
};

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the abs; min keeps a dot product rounded above 1 from
    // turning acos into NaN. A dot of 0.7071 gives 2 x 45 = 90 degrees.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

}  // namespace

// The hazard shake: magnitude 5, roughness 7.5, no fade-in, 0.75 s of fade-out.
TEST(CameraShake, LeavesTheCameraExactlyAtItsFollowPositionAfterTheFadeOut) {
    TestContext ctx;
    ShakeScene scene(ctx);
    GameObject* player = ctx.Create("player");
    player->AddComponent<Runner>();
    auto* follow = scene.camera->AddComponent<Follow>();
    follow->target = player;
    auto* probe = ctx.Create("probe")->AddComponent<Probe>();
    probe->camera = scene.camera;
    const Quaternion rest = scene.camera->transform().rotation();

    ctx.StepFrames(5);
    scene.shaker->ShakeOnce(5, 7.5f, 0, 0.75f);
    float largest = 0;
    Vector3 followed = player->transform().position() + follow->offset;
    // Frames last 1/60 s, so the fade-out takes 45 of them; after 44 the shake still has 1/45 of
    // its strength and counts as running.
    for (int i = 0; i < 44; ++i) {
        ctx.StepFrames(1);
        // The probe ran in this frame's Update, before Follow moved the camera, so it is compared
        // with the value kept from the frame before; followed is renewed only afterwards.
        EXPECT_EQ(probe->positions.back(), followed) << "game logic sees last frame's follow position, not the shake";
        followed = player->transform().position() + follow->offset;
        largest = std::max(largest, glm::length(scene.camera->transform().position() - followed));
    }
    EXPECT_GT(largest, 0.05f) << "the camera did shake";
    EXPECT_EQ(scene.shaker->shakeCount(), 1);
    ctx.StepFrames(1);  // 45 frames: the fade-out is over
    EXPECT_EQ(scene.shaker->shakeCount(), 0);
    ctx.StepFrames(3);
    EXPECT_EQ(scene.camera->transform().position(), player->transform().position() + follow->offset);
    // Stricter than it looks: the closest float below 1 already gives about 0.04 degrees, so the
    // dot product has to round to at least 1.
    EXPECT_LT(AngleBetween(scene.camera->transform().rotation(), rest), 1e-3f);
}

TEST(CameraShake, AStandingCameraComesBackToItsPoseWithoutDrift) {
    TestContext ctx;
    ShakeScene scene(ctx);
    scene.camera->transform().SetPosition({1, 12.2f, -8.43f});
    const Vector3 restPosition = scene.camera->transform().position();
    const Quaternion restRotation = scene.camera->transform().rotation();
    for (int i = 0; i < 4; ++i) {
        // Each shake lasts 0.95 s and they start 0.3 s apart, so they overlap. The last ends 1.85
        // s in, before the 2.7 s simulated here are over.
        scene.shaker->ShakeOnce(5, 7.5f, 0.2f, 0.75f);
        ctx.Simulate(0.3);
    }
    ctx.Simulate(1.5);
    EXPECT_EQ(scene.camera->transform().position(), restPosition);
    EXPECT_LT(AngleBetween(scene.camera->transform().rotation(), restRotation), 1e-3f);
}

TEST(CameraShake, AFadeInRisesLinearlyBeforeTheFadeOut) {
    TestContext ctx;
    ShakeScene scene(ctx);
    internal::ShakeInstance shake(5, 7.5f, 0.5f, 0.25f, 3.3f, Vector3(0.15f), Vector3(1));
    std::vector<float> fades;
    while (!shake.ended()) {
        shake.Step(1.0f / 60.0f);
        // Entry i is the fade after i + 1 steps: entry 14 is 15/30 of the rise, entry 36 is 7 of
        // 15 steps into the fall, about 0.533.
        fades.push_back(shake.fade());
    }
    ASSERT_EQ(fades.size(), 45u) << "30 frames up, 15 down";
    EXPECT_NEAR(fades[14], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(fades[29], 1.0f);
    EXPECT_NEAR(fades[36], 1.0f - 7.0f / 15.0f, 1e-5f);
    EXPECT_EQ(fades.back(), 0.0f);
}

TEST(CameraShake, TheInfluencesWeighTheNoise) {
    internal::ShakeInstance shake(5, 7.5f, 0, 1, 12.3f, Vector3(0.15f), Vector3(1));
    const Vector3 s = shake.Step(1.0f / 60.0f);
    // One step of a 1 s fade-out leaves 59/60 of the strength. The noise position then moves by
    // 0.125 x 59/60, to about 12.423, so Step has to lower the fade before it uses it.
    const float fade = 1.0f - 1.0f / 60.0f;
    const float tick = 12.3f + 7.5f / 60.0f * fade;  // the noise slows with the fade-out
    // Subtracting 0.5 centres the noise, so magnitude 5 reaches at most 2.5 either way.
    EXPECT_NEAR(s.x, (internal::PerlinNoise(tick, 0) - 0.5f) * 5 * fade, 1e-5f);
    EXPECT_NEAR(s.y, (internal::PerlinNoise(0, tick) - 0.5f) * 5 * fade, 1e-5f);
    EXPECT_NEAR(s.z, (internal::PerlinNoise(tick, tick) - 0.5f) * 5 * fade, 1e-5f);
}

namespace {

/// The camera's offsets from its rest pose, frame by frame, for two shakes started together.
std::vector<Vector3> OffsetsOfTwoShakes(float magnitudeA, float magnitudeB) {
    // A new context per call gives each run the same start, and both shakes are started even at
    // magnitude 0, so runs differ in strength alone.
    TestContext ctx;
    ShakeScene scene(ctx);
    const Vector3 rest = scene.camera->transform().position();
    scene.shaker->ShakeOnce(magnitudeA, 7.5f, 0, 0.75f);
    scene.shaker->ShakeOnce(magnitudeB, 3.0f, 0.1f, 0.5f);
    std::vector<Vector3> offsets;
    // 40 frames reach past the end of the second shake (36 frames) but not of the first (45).
    for (int i = 0; i < 40; ++i) {
        ctx.StepFrames(1);
        offsets.push_back(scene.camera->transform().position() - rest);
    }
    return offsets;
}

}  // namespace

TEST(CameraShake, ShakesAddUp) {
    const auto a = OffsetsOfTwoShakes(5, 0);
    const auto b = OffsetsOfTwoShakes(0, 4);
    const auto both = OffsetsOfTwoShakes(5, 4);
    for (size_t i = 0; i < both.size(); ++i) {
        EXPECT_NEAR(both[i].x, a[i].x + b[i].x, 1e-5f) << "frame " << i;
        EXPECT_NEAR(both[i].y, a[i].y + b[i].y, 1e-5f) << "frame " << i;
        EXPECT_NEAR(both[i].z, a[i].z + b[i].z, 1e-5f) << "frame " << i;
    }
    // Keeps sums of plain zeros from passing; entry 20 lies halfway down the second shake's
    // fade-out.
    EXPECT_GT(glm::length(a[5]), 0.0f);
    EXPECT_GT(glm::length(b[20]), 0.0f);
}

TEST(CameraShake, RunsTheSameWayOnEveryRunOfTheSameSeed) {
    EXPECT_EQ(OffsetsOfTwoShakes(5, 4), OffsetsOfTwoShakes(5, 4));
}

TEST(CameraShake, APoseTheGameSetsBetweenFramesIsKept) {
    TestContext ctx;
    ShakeScene scene(ctx);
    scene.shaker->ShakeOnce(5, 7.5f, 0, 0.75f);
    ctx.StepFrames(10);
    // Written over a shaken pose with 35 frames of shake to go: this value has to become the new
    // rest pose and not be replaced by the old one.
    scene.camera->transform().SetPosition({8.37f, 12.51f, -10});
    ctx.Simulate(1.0);
    EXPECT_EQ(scene.camera->transform().position(), Vector3(8.37f, 12.51f, -10));
}

TEST(CameraShake, InstanceIsTheShakerEnabledLast) {
    TestContext ctx;
    ShakeScene scene(ctx);
    EXPECT_EQ(CameraShaker::Instance(), scene.shaker);
    GameObject* second = ctx.Create("second camera");
    auto* other = second->AddComponent<CameraShaker>();
    EXPECT_EQ(CameraShaker::Instance(), other);
    // With the newest shaker inactive, the instance falls back to the one enabled before it.
    second->SetActive(false);
    EXPECT_EQ(CameraShaker::Instance(), scene.shaker);
    Destroy(scene.camera);
    // The destroyed shaker is gone at once, with no frame stepped in between, and the second call
    // must not log again.
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u) << "one error line until a shaker is enabled again";
}

TEST(CameraShake, DisablingTheShakerPutsTheCameraBackAndEndsItsShakes) {
    TestContext ctx;
    ShakeScene scene(ctx);
    const Vector3 rest = scene.camera->transform().position();
    scene.shaker->ShakeOnce(5, 7.5f, 0, 0.75f);
    ctx.StepFrames(10);
    // Without an offset at this point the check after disabling would prove nothing. No frame runs
    // in between, so SetEnabled itself has to restore the pose.
    ASSERT_NE(scene.camera->transform().position(), rest);
    scene.shaker->SetEnabled(false);
    EXPECT_EQ(scene.camera->transform().position(), rest);
    EXPECT_EQ(scene.shaker->shakeCount(), 0);
    scene.shaker->ShakeOnce(5, 7.5f, 0, 0.75f);
    EXPECT_EQ(scene.shaker->shakeCount(), 0) << "a disabled shaker takes no shake";
}

TEST(CameraShake, WithoutItsWorldTheShakerLogsOneError) {
    TestContext ctx;
    GameObject* camera = ctx.Create("camera");
    camera->AddComponent<CameraShaker>();
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}

TEST(PerlinNoise, IsSmoothBoundedAndHalfOnTheLattice) {
    using internal::PerlinNoise;
    float lowest = 1, highest = 0;
    float previous = PerlinNoise(-100, 0.37f);
    // At most 0.03 of change per 0.01 step holds the slope to about 3 per unit, on both sides of
    // zero.
    for (float x = -100; x < 100; x += 0.01f) {
        const float n = PerlinNoise(x, 0.37f);
        EXPECT_LE(std::abs(n - previous), 0.03f) << "at " << x;
        previous = n;
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.2f) << "the noise spans most of its range";
    EXPECT_GT(highest, 0.8f);
    // On a lattice point the distance to its own corner is zero, so gradient noise is 0 there,
    // which maps to exactly 0.5.
    for (int i = -5; i <= 5; ++i) EXPECT_EQ(PerlinNoise(static_cast<float>(i), static_cast<float>(2 * i)), 0.5f);
}
