// The UI's per-frame walks: the renderer's draw list and a pointer hit test, over a canvas of
// panels holding rows of images and labels, as the game's screens are built.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

namespace {

// Shared by panels, rows and graphics: each gets a size delta of 120 x 60, and the returned rect
// serves as the parent of the next level or as the place to add a graphic.
engine::RectTransform* AddRect(const std::string& name, engine::Transform& parent, engine::Vector2 at) {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->transform().SetParent(&parent, false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({120, 60});
    rect->SetAnchoredPosition(at);
    return rect;
}

/// `graphics` images and texts in panels of ten rows, three levels below the canvas.
void BuildScreen(int graphics) {
    engine::GameObject* canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // Each panel holds 10 rows of 2 graphics, so 100 gives 5 panels and 1000 gives 50. The
    // division drops a remainder, so graphics must be a multiple of 20 for the benchmarks' item
    // count to match what is built.
    for (int p = 0; p < graphics / 20; ++p) {
        engine::RectTransform* panel = AddRect("Panel", canvas->transform(), {0, 0});
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        for (int row = 0; row < 10; ++row) {
            // Rows sit 70 apart, from -350 for the first to 280 for the tenth.
            engine::RectTransform* line = AddRect("Row", panel->transform(), {0, row * 70.0f - 350});
            AddRect("Picture", line->transform(), {-40, 0})->gameObject().AddComponent<engine::Image>();
            AddRect("Label", line->transform(), {40, 0})->gameObject().AddComponent<engine::Text>()->text = "0/3";
        }
    }
}

// The engine is not stepped here, so the timed loop holds BuildDrawList alone. Items are graphics,
// which makes the rate comparable between the two sizes.
void BM_UiDrawList(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    engine::Engine e(config);
    auto& ui = e.AddSubsystem<engine::UiSystem>();
    BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiDrawList)->Arg(100)->Arg(1000);

void BM_UiRaycast(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "brochette-bench";
    engine::Engine e(config);
    auto& ui = e.AddSubsystem<engine::UiSystem>();
    BuildScreen(static_cast<int>(state.range(0)));
    // One fixed point, the middle of a 1080 x 1920 picture, is tested each time; the item rate
    // counts graphics walked, not hits.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({540, 960}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(1000);

}  // namespace
