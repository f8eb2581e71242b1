// The physics step on a track like the game's: 500 trigger volumes (ingredients, hazards), a
// floor and two walls, and one body moved through its transform that keeps entering and leaving
// triggers; and ray casts over the same track, as the forks cast them every frame.
// Aims: a step under 0.2 ms, a ray cast under 2 µs.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

constexpr int TRIGGERS = 500;
constexpr float SPACING = 1.5f;  // along the track
constexpr float TRACK_LENGTH = TRIGGERS * SPACING;
constexpr float STEP = 0.02f;
constexpr int RAYS = 10000;

class EnterCounter : public Component {
    ENGINE_COMPONENT(EnterCounter, "EnterCounter", Component)
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};

GameObject* MakeBox(const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = CreateGameObject("box");
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

struct Track {
    Track() : world(engine.AddSubsystem<PhysicsWorld>()) {
        MakeBox({0, -0.5f, TRACK_LENGTH / 2}, {6, 1, TRACK_LENGTH + 10}, false);
        MakeBox({-3.5f, 1, TRACK_LENGTH / 2}, {1, 2, TRACK_LENGTH + 10}, false);
        MakeBox({3.5f, 1, TRACK_LENGTH / 2}, {1, 2, TRACK_LENGTH + 10}, false);
        for (int i = 0; i < TRIGGERS; ++i)
            MakeBox({static_cast<float>(i % 3 - 1), 0.5f, i * SPACING}, {0.6f, 0.6f, 0.6f}, true);
        player = MakeBox({0, 0.5f, 0}, {0.8f, 1, 0.8f}, false);
        auto* rb = player->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        counter = player->AddComponent<EnterCounter>();
        world.FixedStep(STEP);
    }

    /// Runs forward at 10 units per second and weaves across the track, back to the start at the end.
    void MovePlayer(int step) {
        const float z = static_cast<float>(step % 3700) * 10.0f * STEP;
        const float x = 1.2f * std::sin(static_cast<float>(step) * 0.05f);
        player->transform().SetPosition({x, 0.5f, z});
    }

    static EngineConfig Config() {
        EngineConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
        return config;
    }

    Engine engine{Config()};
    PhysicsWorld& world;
    GameObject* player = nullptr;
    EnterCounter* counter = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    Track track;
    int step = 0;
    for (auto _ : state) {
        track.MovePlayer(++step);
        track.world.FixedStep(STEP);
    }
    state.counters["enters_per_step"] = static_cast<double>(track.counter->enters) / static_cast<double>(step);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Track track;
    std::vector<Vector3> origins;
    for (int i = 0; i < RAYS; ++i) origins.push_back({-2.5f, 0.5f, static_cast<float>(i % TRIGGERS) * SPACING + 0.2f});
    int hits = 0;
    for (auto _ : state) {
        for (const Vector3& origin : origins)
            if (Physics::Raycast(origin, {1, 0, 0}, 5)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["per_ray"] =
        benchmark::Counter(RAYS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

}  // namespace
