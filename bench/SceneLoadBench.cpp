// The level change: the real game scene loaded again over itself, as the game does at the end of
// each level (the old objects torn down, the kept objects copied and put into play). Each timed
// iteration is the load alone; a frame is stepped between loads, untimed, so that the first-frame
// steps run and the scene is the one a player leaves. Counters: the median and the quickest load (ms; on a busy machine the quickest is the
// steadier).
#include "game/GameEngine.h"

#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;

void BM_LevelChange(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brochette-load-bench";
    std::filesystem::remove_all(data);
    engine::EngineConfig config;
    config.dataDir = data;
    const auto engine = CreateGameEngine(std::move(config));
    if (!engine->LoadScene(0)) {
        state.SkipWithError("the game scene cannot be loaded");
        return;
    }
    engine->Step(STEP);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine->LoadScene(0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        engine->Step(STEP);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["min_ms"] = ms.front();
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_LevelChange)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
