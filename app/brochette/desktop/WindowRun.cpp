// The game in a desktop window.
#include "GameRun.h"

#include "engine/platform/desktop/WindowHost.h"
#include "engine/render/Renderer.h"

int GameRun::RunWindow() {
    engine::platform::WindowHost host(*engine_);
    engine::platform::WindowOptions window;
    if (options_.size) window.size = {options_.size->width, options_.size->height};
    if (!host.Open(window)) return RunHeadlessInstead();
    PrepareScreenshots();
    host.context()->SimulateSafeInsets(SimulatedInsets());
    engine_->AddSubsystem<engine::Renderer>().AttachContext(host.context());
    // The first frame is not held back to the frame rate, so that it shows how soon the game is up.
    host.SetFramePacing(false);
    const auto frame = [&] {
        if (const Screenshot* shot = NextDueScreenshot()) host.RequestScreenshot(shot->file);
        return host.RunFrame();
    };
    while (WindowFrame(frame)) host.SetFramePacing(engine_->time().frameCount >= 1);
    return EndRun();
}
