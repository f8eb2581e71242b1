// The game in a desktop window.
#include "GameRun.h"

#include "engine/platform/desktop/WindowHost.h"
#include "engine/render/Renderer.h"

int GameRun::RunWindow() {
    engine::platform::WindowHost host(*engine_);
    if (!host.Open()) return RunHeadlessInstead();
    engine_->AddSubsystem<engine::Renderer>().AttachContext(host.context());
    // The first frame is not held back to the frame rate, so that it shows how soon the game is up.
    host.SetFramePacing(false);
    while (WindowFrame([&] { return host.RunFrame(); })) host.SetFramePacing(engine_->time().frameCount >= 1);
    return EndRun();
}
