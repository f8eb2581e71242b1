/*
 * Plays particle systems in a fresh engine, moves time on by frames or simulated seconds, and then
 * reads the particles and the playing state. Tests on the fixture get a system from its builder,
 * which is configured but not started; they change fields, call Play and advance the context
 * before they look at particles. The last two tests call no Play and rely on a system starting by
 * itself once its object is alive. Expected counts follow from the builder's defaults: a cycle of
 * one second, one burst of five at time zero, and particles that live far longer than a test runs.
 */
#include "support/TestContext.h"

#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;

namespace {

struct Particles : ::testing::Test {
    Particles() { RegisterParticleTypes(); }

    /// A system that waits to be played, whose particles outlive the test unless told otherwise.
    /// Its object is set up inactive, as a scene file sets fields before objects come alive.
    ParticleSystem* System(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = ctx.Create(name);
        if (parent) go->transform().SetParent(&parent->transform(), false);
        // Switched off before the component is added, so that playOnAwake is already false when
        // the object comes alive below. On a live object the system could start with its default
        // settings first.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1;
        ps->rateOverTime = 0;
        // No test that keeps this value simulates more than a few seconds, so the number of live
        // particles equals the number emitted.
        ps->startLifetime = 100;
        ps->bursts = {{0, 5}};
        go->SetActive(true);
        return ps;
    }

    TestContext ctx;
};

}  // namespace

TEST_F(Particles, StartColourSetThroughTheHandleColoursTheNextParticles) {
    ParticleSystem* ps = System("Burst");
    ParticleSystem::MainModule main = ps->main();
    const Color cheese{1.0f, 0.8f, 0.1f};
    // The handle was taken earlier and is not written back, so the setter has to reach the system
    // itself for the burst to come out in this colour.
    main.SetStartColor(cheese);
    ps->Play();
    ctx.StepFrames(1);
    ASSERT_EQ(ps->particleCount(), 5u);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.color, cheese);

    // The single burst is over, so the next frame adds nothing and the front particle is still one
    // of the first five.
    main.SetStartColor(Color::Red());
    ctx.StepFrames(1);
    EXPECT_EQ(ps->particles().front().color, cheese) << "live particles keep the colour they were born with";
    EXPECT_EQ(main.startColor(), Color::Red());
}

TEST_F(Particles, AHandleOnADestroyedSystemDoesNothing) {
    ParticleSystem* ps = System("Burst");
    ParticleSystem::MainModule main = ps->main();
    Destroy(&ps->gameObject());
    // A frame passes before the handle is tested, so that the removal is complete by then.
    ctx.StepFrames(1);
    EXPECT_FALSE(main);
    main.SetStartColor(Color::Red());
    // White comes back and not the red just passed in, so the dead handle has not stored the
    // colour either.
    EXPECT_EQ(main.startColor(), Color::White());
}

TEST_F(Particles, NestedSystemsPlayAndStopWithTheFirst) {
    ParticleSystem* first = System("Burst");
    ParticleSystem* child = System("Sparks", &first->gameObject());
    // Two levels below the first system, so Play and Stop must walk the whole tree and not just
    // the direct children.
    ParticleSystem* grandchild = System("Smoke", &child->gameObject());
    ParticleSystem* hidden = System("Hidden", &first->gameObject());
    hidden->gameObject().SetActive(false);

    // Only the top object moves. The point lies about 7.6 units from the origin, so the tolerance
    // of 1.1 below leaves room for the emitter's shape and some flight, yet still fails if the
    // nested system emitted at the origin.
    first->gameObject().transform().SetPosition({3, 0, 7});
    first->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    EXPECT_FALSE(hidden->isPlaying()) << "an inactive system stays still";
    ctx.StepFrames(1);
    EXPECT_EQ(grandchild->particleCount(), 5u);
    EXPECT_NEAR(glm::length(grandchild->WorldPosition(grandchild->particles()[0]) - Vector3(3, 0, 7)), 0.0f, 1.1f)
        << "a nested system emits where the first one was moved";

    // An explicit stop ends isPlaying at once, although particles are still alive. A cycle that
    // runs out by itself keeps isPlaying true until the last particle has gone.
    first->Stop();
    for (ParticleSystem* ps : {first, child, grandchild}) {
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_FALSE(ps->isEmitting());
    }
    EXPECT_EQ(child->particleCount(), 5u) << "stopping lets live particles finish";
}

// One row of the emission table. The cycle length is not in it: each row uses the builder's
// duration of one second, and `emitted` is the number of particles alive after `seconds`.
struct EmissionCase {
    const char* what;
    std::vector<ParticleBurst> bursts;
    float rate;
    bool looping;
    int maxParticles;
    double seconds;
    size_t emitted;
};

TEST_F(Particles, BurstsAndRateEmitTheirCounts) {
    // With a looping cycle of one second, 1.1 s gives 10 at 0, 5 at 0.5 and 10 again at 1.0, so
    // 25. A rate of 20 gives 10 after half a second and stays at 20 after three, because emission
    // ends with the cycle. A burst of 30 is cut to the limit of 12.
    const EmissionCase cases[] = {
        {"first burst", {{0, 10}, {0.5f, 5}}, 0, false, 1000, 0.25, 10},
        {"both bursts", {{0, 10}, {0.5f, 5}}, 0, false, 1000, 0.6, 15},
        {"one cycle only", {{0, 10}, {0.5f, 5}}, 0, false, 1000, 2.5, 15},
        {"next cycle", {{0, 10}, {0.5f, 5}}, 0, true, 1000, 1.1, 25},
        {"steady rate", {}, 20, false, 1000, 0.5, 10},
        {"rate ends with the cycle", {}, 20, false, 1000, 3, 20},
        {"capped", {{0, 30}}, 0, false, 12, 0.1, 12},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = System(c.what);
        ps->bursts = c.bursts;
        ps->rateOverTime = c.rate;
        ps->looping = c.looping;
        ps->maxParticles = c.maxParticles;
        ps->Play();
        ctx.Simulate(c.seconds);
        EXPECT_EQ(ps->particleCount(), c.emitted);
        // Keeps the system of one row from running on through the rows after it.
        Destroy(&ps->gameObject());
    }
}

TEST_F(Particles, ANonLoopingSystemPlaysUntilItsParticlesAreGone) {
    ParticleSystem* ps = System("Burst");
    // Longer than the cycle of one second. At 1.2 s emission has ended but the burst still lives;
    // at 1.7 s the particles have passed their 1.5 s and the system is done.
    ps->startLifetime = 1.5f;
    ps->Play();
    ctx.Simulate(1.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    ctx.Simulate(0.5);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, PlayWhileEmittingGoesOnAndPlayAfterwardsStartsOver) {
    ParticleSystem* ps = System("Burst");
    ps->Play();
    ctx.Simulate(0.5);
    // In the middle of a cycle a second Play changes nothing: the time stays at 0.5 and the burst
    // at time zero is not repeated.
    ps->Play();
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    EXPECT_EQ(ps->particleCount(), 5u);
    ctx.Simulate(1);
    // At 1.5 s the cycle is over while the old particles live. Whether the system still emits
    // decides if Play starts over, not whether particles remain, so the count goes from 5 to 10.
    ps->Play();
    ctx.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 10u) << "a new cycle bursts again while the old particles live";
}

TEST_F(Particles, StopActionDestroyWaitsForNestedSystems) {
    ParticleSystem* confetti = System("Confetti");
    confetti->stopAction = ParticleStopAction::Destroy;
    // The outer particles die at 0.5 s and the outer cycle ends at 1 s, but the nested burst lives
    // until 2 s. The checks at 1.5 s and 2.5 s lie on either side of that moment.
    confetti->startLifetime = 0.5f;
    ParticleSystem* streamers = System("Streamers", &confetti->gameObject());
    streamers->startLifetime = 2;
    // Turns false once the object is destroyed, which a raw pointer could not tell.
    Ref<GameObject> object(&confetti->gameObject());

    confetti->Play();
    ctx.Simulate(1.5);
    EXPECT_TRUE(object) << "its own particles are gone but the nested ones still fly";
    EXPECT_FALSE(confetti->isPlaying());
    ctx.Simulate(1);
    EXPECT_FALSE(object);
}

TEST_F(Particles, ParticlesFlyAlongTheShapeUnderGravity) {
    ParticleSystem* ps = System("Jet");
    // With both numbers zero the cone has no spread, so the one particle leaves from the object's
    // position exactly along its forward axis.
    ps->shape = {ParticleShapeType::Cone, 0, 0};
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->bursts = {{0, 1}};
    ps->gameObject().transform().SetEulerAngles({0, 90, 0});  // forward turns to +x
    ps->Play();
    // The first frame emits the particle; the second that follows is its flight. It covers 2 units
    // along x at speed 2 and falls half of 9.81, about 4.9 units. The wider tolerance on y allows
    // for gravity being added in steps.
    ctx.StepFrames(1);
    ctx.Simulate(1);
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.position.x, 2.0f, 0.05f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.position.z, 0.0f, 1e-3f);
}

TEST_F(Particles, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    ParticleSystem* local = System("Local");
    ParticleSystem* world = System("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // With no speed and no radius each particle stays exactly where it was emitted, so the
        // world positions can be compared for equality.
        ps->startSpeed = 0;
        ps->shape = {ParticleShapeType::Sphere, 0, 0};
        ps->Play();
    }
    ctx.StepFrames(1);
    // Moved after emission: the local particle is carried along to height 5, while the world one
    // stays at the origin.
    for (ParticleSystem* ps : {local, world}) ps->transform().SetPosition({0, 5, 0});
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(0, 5, 0));
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3(0, 0, 0));
}

TEST_F(Particles, SphereParticlesStartInsideTheBallAndFlyOutwards) {
    ParticleSystem* ps = System("Puff");
    ps->shape = {ParticleShapeType::Sphere, 0.5f, 0};
    ps->bursts = {{0, 200}};
    ps->Play();
    ctx.StepFrames(1);
    for (const Particle& p : ps->particles()) {
        ASSERT_LE(glm::length(p.position), 0.5f + 1e-4f);
        // Velocity and offset from the centre must not point against each other. The small slack
        // covers rounding and particles born almost at the centre, where the product is close to
        // zero.
        ASSERT_GT(glm::dot(p.velocity, p.position), -1e-4f);
    }
}

TEST(ParticleRuns, TheSameSeedGivesTheSameParticles) {
    RegisterParticleTypes();
    auto run = [] {
        // Each run builds its own context, so the random sequence has to begin again with it for
        // the two lists to match.
        TestContext ctx;
        auto* ps = ctx.Create("Puff")->AddComponent<ParticleSystem>();
        // Drawn from the test itself before the system emits, so a sequence that did not restart
        // would also show in the speed.
        ps->startSpeed = RandomRange(1, 4);
        ctx.Simulate(1);
        std::vector<Vector3> positions;
        for (const Particle& p : ps->particles()) positions.push_back(p.position);
        return positions;
    };
    const auto first = run();
    // Two empty lists would compare equal, so the first must hold particles.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(Particles, SceneFieldsAreReadAndACopyPlaysOnCreation) {
    // A range may be a pair or a single number: [3, 6] becomes min 3 and max 6, and 1.5 is read as
    // a lifetime. Enums are stored as numbers, so stopAction 1 has to come out as Destroy.
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "ConfettiBlastRainbow", "active": false, "components": [{"type": "ParticleSystem", "fields": {
            "duration": 2, "looping": false, "startSpeed": [3, 6], "startLifetime": 1.5, "startColor": "#ff0000",
            "bursts": [{"time": 0, "count": 40}], "rateOverTime": 0, "stopAction": 1,
            "shape": {"type": 0, "radius": 0.25}, "simulationSpace": 1}}]}]})"));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
    ASSERT_EQ(GameObject::Find("ConfettiBlastRainbow"), nullptr) << "the template is inactive";
    // Find passes over inactive objects, so the template is reached through the scene's roots.
    GameObject* original = &ctx.engine().scene().roots().at(0)->gameObject();
    auto* ps = original->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->startSpeed.min, 3.0f);
    EXPECT_EQ(ps->startSpeed.max, 6.0f);
    EXPECT_EQ(ps->startLifetime.min, 1.5f);
    EXPECT_EQ(ps->shape.radius, 0.25f);
    EXPECT_EQ(ps->stopAction, ParticleStopAction::Destroy);

    GameObject* copy = Instantiate(*original, Vector3(0, 1, 0), IdentityRotation());
    // The scene file does not set playOnAwake, so its default has to start the copy here without a
    // call to Play.
    copy->SetActive(true);
    Ref<GameObject> alive(copy);
    auto* copied = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(copied->isPlaying());
    ctx.StepFrames(1);
    EXPECT_EQ(copied->particleCount(), 40u);
    for (const Particle& p : copied->particles()) {
        EXPECT_EQ(p.color, Color::Red());
        // Speeds between 3 and 6 are the same as 4.5 plus or minus 1.5.
        EXPECT_NEAR(glm::length(p.velocity), 4.5f, 1.5f + 1e-4f);
    }
    // The particles are gone after 1.5 s and the cycle ends at 2 s, so by now the stop action read
    // from the scene has destroyed the copy.
    ctx.Simulate(2.5);
    EXPECT_FALSE(alive) << "the copy removes itself when done";
}
