/*
 * Checks what a blade does when it strikes: its particles, its sound, when they are triggered, and
 * the camera shake of a hit. Some tests send PlaySlamEffect and PlayKnifeSound to the blades
 * directly; another lets the animation reach its strike frames. Blades and hazards go into the
 * scene description first, because Run loads the scene from it. The runs start at speed 0, so the
 * character stands still unless a test sets it moving.
 */
#include "HazardScene.h"

#include "game/hazards/HazardShake.h"

#include "engine/animation/Animator.h"
#include "engine/core/Messages.h"

using namespace game_test;

namespace {

constexpr int KNIFE = 0, FORK = 1, GAS_STOVE = 2, SPATULA = 3;
const std::string CHOP = "sounds/knife_chop.ogg";
const std::string SLAP = "sounds/spatula_slap.ogg";

struct Blades : HazardScene {
    engine::ParticleSystem& Slam(const std::string& blade) {
        return *ctx.FindAny(blade + "Slam")->GetComponent<engine::ParticleSystem>();
    }
    engine::Animator& AnimatorOf(const std::string& blade) {
        return *ctx.FindAny(blade)->GetComponent<engine::Animator>();
    }
};

}  // namespace

TEST_F(Blades, SlamEffectAndKnifeSoundPerKind) {
    struct Case {
        int kind;
        const char* blade;
        const std::string& clip;
        bool slamSounds;   ///< PlaySlamEffect plays the blade's sound
        bool knifeSounds;  ///< PlayKnifeSound plays it
    };
    const Case cases[] = {
        {KNIFE, "Knife", CHOP, false, true},
        {FORK, "ForkBlade", CHOP, false, false},
        {GAS_STOVE, "StoveBlade", CHOP, false, false},
        {SPATULA, "Spatula", SLAP, true, false},
    };
    // Raised before each use, so the four blades stand side by side at x -20, -10, 0 and 10.
    float x = -30;
    for (const Case& c : cases) AddBlade(scene, ids, 0, c.kind, {x += 10, 0, 40}, c.blade);
    Run(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blade);
        // Three kinds share the chop clip and the counts run on through the loop: the fork starts
        // with the knife's chop already counted, so only the difference shows what it added.
        const int before = ctx.sounds().Count(c.clip);
        ASSERT_TRUE(engine::SendMessage(*ctx.FindAny(c.blade), "PlaySlamEffect"));
        EXPECT_TRUE(Slam(c.blade).isEmitting()) << "every kind plays the particles";
        EXPECT_EQ(ctx.sounds().Count(c.clip) - before, c.slamSounds ? 1 : 0);
        ctx.Simulate(0.5);  // the particles' short cycle ends
        ASSERT_FALSE(Slam(c.blade).isEmitting());
        ASSERT_TRUE(engine::SendMessage(*ctx.FindAny(c.blade), "PlayKnifeSound"));
        EXPECT_FALSE(Slam(c.blade).isEmitting());
        EXPECT_EQ(ctx.sounds().Count(c.clip) - before, (c.slamSounds ? 1 : 0) + (c.knifeSounds ? 1 : 0));
    }
}

TEST_F(Blades, TheHazardStartsItsBladeWhoseStrikeFramesCallThem) {
    AddHazard(scene, ids, 0, KNIFE, {-6, 1.5f, 40}, {2, 2, 0.4f});
    AddHazard(scene, ids, 0, SPATULA, {6, 1.5f, 40}, {2, 2, 0.4f});
    // A stove's Obstacles under an animated object leaves it alone.
    const int stoveBlade = AddBlade(scene, ids, 0, GAS_STOVE, {0, 1.5f, 45}, "StoveBlade");
    // Put together by hand as a child of the blade, so that the stove's Obstacles has an animator
    // above it that it could start.
    const int stove = scene.Add({.name = "StoveVolume", .parent = stoveBlade});
    scene.AddComponent(stove, "BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}});
    scene.AddComponent(stove, "Obstacles", {{"_ObstacleType", GAS_STOVE}});
    // No frame is stepped after this load, so the check sees the animator as the scene sets it.
    // Run then loads the scene again and steps its first frame.
    ASSERT_TRUE(ctx.Load(scene));
    EXPECT_FALSE(AnimatorOf("Knife").enabled()) << "the scene leaves the blades still";
    Run(0);
    EXPECT_TRUE(AnimatorOf("Knife").enabled());
    EXPECT_TRUE(AnimatorOf("Spatula").enabled());
    EXPECT_FALSE(AnimatorOf("StoveBlade").enabled());

    // The clip strikes at 0.5 s.
    ctx.Simulate(0.4);
    EXPECT_EQ(ctx.sounds().Count(CHOP), 0);
    EXPECT_EQ(ctx.sounds().Count(SLAP), 0);
    EXPECT_FALSE(Slam("Knife").isEmitting());
    ctx.Simulate(0.2);
    EXPECT_EQ(ctx.sounds().Count(CHOP), 1) << "the knife's chop";
    EXPECT_EQ(ctx.sounds().Count(SLAP), 1) << "the spatula's slap";
    EXPECT_TRUE(Slam("Knife").isEmitting());
    EXPECT_TRUE(Slam("Spatula").isEmitting());
    EXPECT_FALSE(Slam("StoveBlade").isEmitting());
    ctx.Simulate(1.0);
    EXPECT_EQ(ctx.sounds().Count(CHOP), 2) << "again on every loop";
}

TEST_F(Blades, BladesAreHeardOnlyWhileTheRunIsOn) {
    struct Case {
        const char* moment;
        // Runs after Start, which has already set isGameStart; the main page case therefore has to
        // clear it again.
        std::function<void(GameContext&)> setUp;
        bool heard;
    };
    const Case cases[] = {
        {"the main page, before the tap", [](GameContext&) { GameManager::Instance()->isGameStart = false; }, false},
        {"the run", [](GameContext&) {}, true},
        {"a lost level", [](GameContext&) { GameManager::Instance()->isGameOver = true; }, false},
        {"past the finish line",
         [](GameContext& run) {
             // Start left the character standing. The 900 steps of 1/60 s give it 15 s, or 450
             // units at this speed, and keep the loop finite.
             Player::Instance()->speed = 30;
             for (int frame = 0; frame < 900 && !Player::Instance()->finished(); ++frame) run.StepFrames(1);
             ASSERT_TRUE(Player::Instance()->finished());
         },
         false},
    };
    for (const Case& c : cases) {
        GameContext run;
        FixtureIds runIds;
        SceneFile s = MakeGameScene(options, runIds);
        // Blades without hazards to start their animations, so the counts come from the two
        // messages below.
        AddBlade(s, runIds, 0, KNIFE, {-6, 1.5f, 40}, "Knife");
        AddBlade(s, runIds, 0, SPATULA, {6, 1.5f, 40}, "Spatula");
        ASSERT_NO_FATAL_FAILURE(Start(run, s, 0));
        c.setUp(run);
        ASSERT_TRUE(engine::SendMessage(*run.FindAny("Knife"), "PlayKnifeSound"));
        ASSERT_TRUE(engine::SendMessage(*run.FindAny("Spatula"), "PlaySlamEffect"));
        EXPECT_EQ(run.sounds().Count(CHOP), c.heard ? 1 : 0) << c.moment;
        EXPECT_EQ(run.sounds().Count(SLAP), c.heard ? 1 : 0) << c.moment;
    }
}

TEST_F(Blades, TheHazardShakeIsMagnitudeFiveRoughnessSevenAndAHalfNoFadeInThreeQuarterFadeOut) {
    Run(0);
    engine::Transform& camera = ctx.FindAny("Main Camera")->transform();
    const engine::Vector3 rest = camera.localPosition();
    struct Frame {
        engine::Vector3 position;
        engine::Quaternion rotation;
        int shakes;
    };
    // Starts one shake and records 50 frames, 0.83 s at 1/60 s a step. That outlasts the 0.75 s
    // shake, so the second recording begins with the camera back at rest.
    const auto record = [&](const std::function<void()>& shake) {
        ctx.engine().random().Seed(20261223);  // both shakes start at the same place in the noise
        shake();
        std::vector<Frame> frames;
        for (int i = 0; i < 50; ++i) {
            ctx.StepFrames(1);
            frames.push_back({camera.localPosition(), camera.localRotation(), Shakes()});
        }
        return frames;
    };
    const size_t pulses = engine::HapticsSystem::Current()->played().size();
    const std::vector<Frame> hazard = record([] { PlayHazardHit(); });
    ASSERT_EQ(engine::HapticsSystem::Current()->played().size(), pulses + 1);
    EXPECT_EQ(engine::HapticsSystem::Current()->played().back().type, engine::HapticType::MediumImpact);
    const std::vector<Frame> reference =
        record([] { engine::CameraShaker::Instance()->ShakeOnce(5.0f, 7.5f, 0.0f, 0.75f); });

    EXPECT_GT(glm::distance(hazard[0].position, rest), 1e-3f) << "at full strength from the first frame";
    for (size_t i = 0; i < hazard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hazard[i].position, reference[i].position);
        EXPECT_EQ(hazard[i].rotation, reference[i].rotation);
        // Frame i is i + 1 steps into the shake: i = 43 gives 0.733 s and one live shake, i = 44
        // gives 0.75 s and none. The small margin keeps float rounding from deciding the frame at
        // the limit.
        EXPECT_EQ(hazard[i].shakes, (i + 1) * GameContext::kStep < 0.75f - 1e-4f ? 1 : 0);
    }
    EXPECT_EQ(camera.localPosition(), rest) << "the camera ends where it stood";
}
