// Live particles drawn as round billboards facing the camera, in their colour, behind what is nearer.
#include "OffscreenFixture.h"

#include "engine/particles/ParticleSystem.h"

namespace render_testing {
namespace {

using namespace engine;

class ParticleDrawingTest : public OffscreenFixture {
protected:
    /// A system that puts one still particle of `size` at `position` and keeps it alive.
    ParticleSystem& AddParticle(Vector3 position, float size, Color color) {
        GameObject* go = ctx.Create("Particle");
        go->transform().SetPosition(position);
        auto* system = go->AddComponent<ParticleSystem>();
        system->looping = false;
        system->rateOverTime = 0;
        system->bursts = {ParticleBurst{0, 1}};
        system->startSpeed = 0;
        system->startLifetime = 100;
        system->startSize = size;
        system->startColor = color;
        system->shape.type = ParticleShapeType::Sphere;
        system->shape.radius = 0;
        system->Play();
        return *system;
    }
};

TEST_F(ParticleDrawingTest, AParticleIsARoundDiscOfItsColourSeenFromAnySide) {
    AddParticle({0, 0, 0}, 1.0f, {1, 1, 0, 1});
    Camera& camera = AddCamera({0, 0, -4});
    ctx.StepFrames(1);
    ASSERT_EQ(FindObjectOfType<ParticleSystem>()->particleCount(), 1u);
    // At 4 units the 1-unit disc spans 0.5 / (4 tan 30) of the half-height: 0.108 of the picture's height.
    auto image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), {1, 1, 0}));
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f - 0.07f), {1, 1, 0}));
    const float corner = 0.45f / (8 * 0.57735f);  // the quad's corner lies outside the disc
    EXPECT_TRUE(Near(At(image, 0.5f + corner * 1920 / 1080, 0.5f - corner), Color::Black()));
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    // From the side the particle still faces the camera.
    camera.transform().SetPosition({-4, 0, 0});
    camera.transform().SetEulerAngles({0, 90, 0});
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f - 0.07f), {1, 1, 0}));
}

TEST_F(ParticleDrawingTest, NearerSolidObjectsHideParticlesAndHalfClearOnesBlend) {
    AddParticle({0, 0, 2}, 1.0f, {1, 1, 0, 1});
    AddParticle({1, 0, 0}, 0.6f, {1, 1, 1, 0.5f});
    AddCamera({0, 0, -4});
    AddMesh(R"({"shape": "box", "size": [0.6, 0.6, 0.1]})", MakeMaterial("Unlit", {0, 0, 1, 1}), {0, 0, 0});
    ctx.StepFrames(1);
    const auto image = Draw();
    EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), {0, 0, 1}));
    // 1 unit right at 4 units away: 1 / (4 tan 30 x 0.5625) of the half-width.
    EXPECT_TRUE(Near(At(image, 0.5f + 0.5f * 1 / (4 * 0.57735f * 0.5625f), 0.5f), {0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace render_testing
