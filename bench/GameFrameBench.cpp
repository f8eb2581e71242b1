// Frames of the real game scene at the phone's 1080 x 1920, drawn offscreen on the software
// rasteriser: the main page, and the run of the busiest level (the last, which has the most on
// its track) from the moment the runner sets off. Each timed frame is an engine step and, where
// drawn, the drawing of the picture until it is finished; the same frames without drawing show
// what the drawing adds. Counters: median and 99th percentile frame time (ms) and draw calls.
#include "game/GameEngine.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;
/// The stored level index of the last level object: the longest track, with every hazard.
constexpr int BUSIEST_LEVEL = 19;
/// Game seconds from the tap on the start button until the runner runs.
constexpr double START_SEQUENCE_SECONDS = 5.0;
/// Frames timed: two seconds of running stay on the track's first, open stretch.
constexpr int FRAMES = 120;

enum class Moment { MainPage, Running };

struct Game {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "brochette-game-bench";
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::platform::OffscreenContext> target;
    engine::Renderer* renderer = nullptr;

    bool Open(Moment moment, bool draw) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "settings.json") << nlohmann::json{{"LevelManager", BUSIEST_LEVEL}}.dump();
        engine::EngineConfig config;
        config.dataDir = data;
        engine = CreateGameEngine(std::move(config));
        if (draw) {
            target = engine::platform::OffscreenContext::Create();
            if (!target) return false;
            renderer = &engine->AddSubsystem<engine::Renderer>();
            renderer->SetAutoRender(false);
            renderer->AttachContext(target.get());
        }
        if (!engine->LoadScene(0)) return false;
        engine->Simulate(1.0, STEP);
        if (moment == Moment::Running && !TapStart()) return false;
        return true;
    }

    bool TapStart() {
        engine::GameObject* button = engine::GameObject::Find("tapToStartButton");
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        auto* input = engine->GetSubsystem<engine::InputSystem>();
        if (!rect || !input) return false;
        const auto corners = rect->GetWorldCorners();
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        input->PushPointerDown(centre.x, centre.y);
        engine->Step(STEP);
        input->PushPointerUp(centre.x, centre.y);
        engine->Simulate(START_SEQUENCE_SECONDS, STEP);
        return true;
    }

    /// One frame; its time in seconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        engine->Step(STEP);
        if (renderer) {
            renderer->Draw();
            glFinish();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    ~Game() {
        engine.reset();
        target.reset();
        std::filesystem::remove_all(data);
    }
};

void BM_GameFrame(benchmark::State& state, Moment moment, bool draw) {
    Game game;
    if (!game.Open(moment, draw)) {
        state.SkipWithError("the game scene cannot be played here (no scene, or no EGL display for drawing)");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const double seconds = game.Frame();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    if (game.renderer) state.counters["draw_calls"] = game.renderer->stats().drawCalls;
}

}  // namespace

BENCHMARK_CAPTURE(BM_GameFrame, MainPageDrawn, Moment::MainPage, true)
    ->UseManualTime()->Iterations(FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, RunningDrawn, Moment::Running, true)
    ->UseManualTime()->Iterations(FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, RunningNotDrawn, Moment::Running, false)
    ->UseManualTime()->Iterations(FRAMES)->Unit(benchmark::kMillisecond);
