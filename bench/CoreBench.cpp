// One frame over many objects with a per-frame step, against the floor of a bare loop of
// virtual calls over as many heap objects; and the resolved singleton access.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "utilities/Singleton.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Ticker : public engine::Component {
    ENGINE_COMPONENT(Ticker, "Ticker", engine::Component)
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Manager : public TALVOR::Singleton<Manager> {
    ENGINE_COMPONENT(Manager, "BenchManager", TALVOR::Singleton<Manager>)
};

struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Leaf : Base {
    void Update() override { ++ticks; }
    int ticks = 0;
};

void BM_Frame(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    engine::Engine e(config);
    for (int i = 0; i < state.range(0); ++i) engine::CreateGameObject("t")->AddComponent<Ticker>();
    e.Step(1.0f / 60.0f);
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<Leaf>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000);

// The same loop with each object allocated among as much other memory as a scene object holds
// (its node, transform and names), as objects of a real scene lie on the heap.
void BM_BareVirtualLoopScattered(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objects;
    std::vector<std::unique_ptr<char[]>> spacers;
    for (int i = 0; i < state.range(0); ++i) {
        spacers.push_back(std::make_unique<char[]>(512));
        objects.push_back(std::make_unique<Leaf>());
    }
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoopScattered)->Arg(1000)->Arg(10000);

void BM_ResolvedInstance(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    engine::Engine e(config);
    engine::CreateGameObject("m")->AddComponent<Manager>();
    Manager::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(Manager::Instance());
}
BENCHMARK(BM_ResolvedInstance);

}  // namespace
