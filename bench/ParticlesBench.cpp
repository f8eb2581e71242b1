// One frame of particle simulation: systems kept at a steady number of live particles, as
// burning ingredients and confetti hold them, in local and world simulation space.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ParticleFrame(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    engine::Engine e(config);
    const int systems = 10;
    const auto perSystem = static_cast<float>(state.range(0) / systems);
    for (int i = 0; i < systems; ++i) {
        auto* ps = engine::CreateGameObject("fx")->AddComponent<engine::ParticleSystem>();
        ps->startLifetime = 1;
        ps->rateOverTime = perSystem;  // a lifetime of 1 s keeps `perSystem` particles alive
        ps->gravityModifier = 1;
        ps->simulationSpace = state.range(1) ? engine::ParticleSimulationSpace::World : engine::ParticleSimulationSpace::Local;
    }
    e.Simulate(2.0);
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleFrame)->Args({1000, 0})->Args({1000, 1})->Args({10000, 1});

}  // namespace
