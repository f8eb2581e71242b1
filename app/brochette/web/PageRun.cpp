// The game in a web page: the browser runs one frame per animation frame.
#include "GameRun.h"

#include "engine/platform/web/WebHost.h"
#include "engine/render/Renderer.h"

#include <emscripten.h>

#include <cstdio>

namespace {

struct PageLoop {
    GameRun* run;
    engine::platform::WebHost host;
    bool firstFrameShown = false;
};

/// Once, for whoever measures the page's start-up: the page's clock counts from the navigation.
void ReportFirstFrame(PageLoop& page) {
    if (page.firstFrameShown) return;
    page.firstFrameShown = true;
    std::printf("brochette: the first frame is drawn %.0f ms after the navigation\n", emscripten_get_now());
}

}  // namespace

int GameRun::RunWindow() {
    if (int exitCode = kExitOk; !LoadFirstScene(exitCode)) return exitCode;
    // The page's loop outlives this call: the browser calls it until the run ends.
    auto* loop = new PageLoop{this, engine::platform::WebHost(*engine_)};
    if (!loop->host.Open()) {
        delete loop;
        return RunHeadlessInstead();
    }
    if (options_.safeInsets != Insets{}) loop->host.context()->SimulateSafeInsets(SimulatedInsets());
    engine_->AddSubsystem<engine::Renderer>().AttachContext(loop->host.context());
    emscripten_set_main_loop_arg(
        [](void* data) {
            auto* page = static_cast<PageLoop*>(data);
            if (page->run->WindowFrame([page] { return page->host.RunFrame(); })) {
                ReportFirstFrame(*page);
                return;
            }
            emscripten_cancel_main_loop();
            std::printf("brochette: the run has ended (exit code %d)\n", page->run->EndRun());
        },
        loop, 0, EM_TRUE);
    return kExitOk;  // not reached: the page's loop has taken over
}
