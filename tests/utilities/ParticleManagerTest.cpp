/*
 * Spawns confetti through the particle manager and checks what comes out: independent copies for
 * kinds that have an effect file, a null result and an error line for one that has none. The
 * content folder is written first, because the engine's configuration has to name it when the base
 * fixture is built; only then is the scene with the manager loaded. The fixture deletes the folder
 * again when a test ends.
 */
#include "UtilityFixture.h"

#include "utilities/ParticleManager.h"

#include <fstream>

using namespace engine;
using TALVOR::ParticleManager;
using TALVOR::ParticleType;
using utilities_test::json;
using utilities_test::UtilityTest;

namespace {

/// A content folder whose "Confettis" holds two of the three kinds, written in reverse order so
/// that only the listing by name can put them in place.
EngineConfig ContentWithTwoConfettis() {
    EngineConfig config;
    config.contentDir = testing_support::MakeTempDir("brochette-confetti");
    const auto folder = config.contentDir / "Resources" / "Confettis";
    std::filesystem::create_directories(folder);
    for (const char* kind : {"ConfettiDirectionalRainbow", "ConfettiBlastRainbow"}) {
        // One burst of 20 at time 0, with no steady rate and no looping, keeps the particle count
        // exact: 20 per copy.
        json effect = json::parse(R"({"id": 1, "components": [{"type": "ParticleSystem", "fields": {
            "looping": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 20}]}}]})");
        effect["name"] = kind;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the engine can read it.
        std::ofstream(folder / (std::string(kind) + ".json")) << json{{"objects", json::array({effect})}}.dump();
    }
    return config;
}

class ParticleManagerTest : public UtilityTest {
protected:
    ParticleManagerTest() : UtilityTest(ContentWithTwoConfettis()) {
        Load(json::parse(R"([{"id": 1, "name": "Confetti", "components": [{"type": "TALVOR.ParticleManager"}]}])"));
    }
    // Runs before the base class destroys ctx, so the engine can still be asked for the folder.
    ~ParticleManagerTest() override { std::filesystem::remove_all(ctx.engine().config().contentDir); }

    ParticleManager& manager() { return *ParticleManager::Instance(); }
};

}  // namespace

TEST_F(ParticleManagerTest, EachSpawnIsAnIndependentCopyOfTheKindsTemplate) {
    const Quaternion turned = EulerToQuaternion({0, 90, 0});
    GameObject* first = manager().SpawnConfetti(ParticleType::ConfettiBlastRainbow, {1, 2, 3}, turned);
    GameObject* second = manager().SpawnConfetti(ParticleType::ConfettiBlastRainbow, {-4, 0, 0}, IdentityRotation());
    GameObject* directional = manager().SpawnConfetti(ParticleType::ConfettiDirectionalRainbow, {}, IdentityRotation());
    ASSERT_TRUE(first && second && directional) << Errors();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "ConfettiBlastRainbow");
    EXPECT_EQ(directional->name(), "ConfettiDirectionalRainbow") << "kind n is the n-th file by name";
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(first->transform().position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(second->transform().position(), Vector3(-4, 0, 0)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(first->transform().rotation(), turned)), 1.0f, 1e-5f);

    ctx.StepFrames(2);
    for (GameObject* effect : {first, second}) {
        const auto* system = effect->GetComponent<ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->particleCount(), 20u) << "each copy plays its own burst, as its template says";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(ParticleManagerTest, AKindWithoutATemplateIsReported) {
    // The folder has no file for this third kind.
    EXPECT_EQ(manager().SpawnConfetti(ParticleType::ConfettiShowerRainbow, {}, IdentityRotation()), nullptr);
    EXPECT_EQ(Errors(),
              "The Particle ConfettiShowerRainbow Prefab is not found. Please import the correct package.\n");
}
