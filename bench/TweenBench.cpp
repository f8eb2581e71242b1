// 1,000 running tweens advanced once per frame: the cost of one tween update, per kind, and
// the number of heap allocations an update makes (none are expected).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWorld.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Every heap allocation of the program is counted, so that the benchmark can show the update
// itself makes none. Kept out of line: inlined, the compiler would see free() meet memory from
// operator new and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int TWEENS = 1000;

class SpeedSink : public engine::Component {
    ENGINE_COMPONENT(SpeedSink, "Bench.SpeedSink", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t) { t.Method("ChangeSpeed", &SpeedSink::ChangeSpeed); }
    void ChangeSpeed(float v) { speed = v; }
    float speed = 0;
};

enum class Kind { Move, MoveOneAxisLocal, RotateAdd, Scale, Punch, Value };

void StartTween(engine::GameObject& go, Kind kind, int i) {
    using namespace engine;
    const TweenArgs loop{.time = 1.0f + 0.001f * i, .easing = Ease::Linear, .loop = LoopType::PingPong};
    switch (kind) {
        case Kind::Move: Tween::MoveTo(go, {1, 2, 3}, loop); break;
        case Kind::MoveOneAxisLocal: {
            TweenArgs args = loop;
            args.space = Space::Local;
            args.axes = Axes::Y;
            Tween::MoveTo(go, {0, -0.4f, 0}, args);
            break;
        }
        case Kind::RotateAdd: Tween::RotateAdd(go, {0, 0, -360}, {.time = 0.85f, .easing = Ease::Linear, .loop = LoopType::Restart}); break;
        case Kind::Scale: Tween::ScaleTo(go, {0.8f, 0.8f, 0.8f}, loop); break;
        case Kind::Punch: Tween::PunchScale(go, {1.25f, 1.25f, 0}, {.time = 0.5f, .loop = LoopType::Restart}); break;
        case Kind::Value: {
            TweenArgs args = loop;
            args.onUpdate = "ChangeSpeed";
            Tween::ValueTo(go, 0.0f, 8.0f, args);
            break;
        }
    }
}

void BM_TweenUpdate(benchmark::State& state, Kind kind) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    engine::Engine e(config);
    auto& world = e.AddSubsystem<engine::TweenWorld>();
    engine::GameObject* parent = engine::CreateGameObject("parent");
    for (int i = 0; i < TWEENS; ++i) {
        engine::GameObject* go = engine::CreateGameObject("tweened");
        go->transform().SetParent(&parent->transform());
        if (kind == Kind::Value) go->AddComponent<SpeedSink>();
        StartTween(*go, kind, i);
    }
    e.Step(1.0f / 60.0f);  // the tweens take their first step and capture their start values

    const long long before = g_allocations.load();
    for (auto _ : state) {
        world.AfterUpdate();
        benchmark::ClobberMemory();
    }
    const long long allocations = g_allocations.load() - before;
    if (world.count() != TWEENS) state.SkipWithError("tweens ended during the run");
    state.SetItemsProcessed(state.iterations() * TWEENS);
    // Seconds per tween update (shown with an SI prefix, "n" for nanoseconds).
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * TWEENS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(BM_TweenUpdate, MoveWorld, Kind::Move);
BENCHMARK_CAPTURE(BM_TweenUpdate, MoveOneAxisLocal, Kind::MoveOneAxisLocal);
BENCHMARK_CAPTURE(BM_TweenUpdate, RotateAdd, Kind::RotateAdd);
BENCHMARK_CAPTURE(BM_TweenUpdate, Scale, Kind::Scale);
BENCHMARK_CAPTURE(BM_TweenUpdate, PunchScale, Kind::Punch);
BENCHMARK_CAPTURE(BM_TweenUpdate, ValueByName, Kind::Value);

}  // namespace
