// The game in a desktop window.
#include "GameRun.h"

#include "engine/core/Log.h"
#include "engine/platform/desktop/WindowHost.h"
#include "engine/render/Renderer.h"

#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int GameRun::RunWindow() {
    engine::platform::WindowOptions window;
    if (options_.size) window.size = {options_.size->width, options_.size->height};
    // The window and its GL context take about as long to come up as the scene takes to load, and
    // opening them touches nothing of the engine: the scene loads meanwhile on a thread of its own.
    int exitCode = kExitOk;
    bool loaded = false;
#ifdef __GLIBC__
    // The C library would give the loading thread heap space of its own, where the pages the load
    // frees (the parsed scene file's) stay out of reach of this thread's drawing: one heap keeps the
    // peak memory of a load on this thread.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::thread loading([&] { loaded = LoadFirstScene(exitCode); });
    std::string why;
    std::unique_ptr<engine::platform::Window> opened = engine::platform::Window::Open(window, why);
    loading.join();
    if (!loaded) return exitCode;
#ifdef __GLIBC__
    // What the load freed (the entries read from the scene file, the builders' scratch) lies in
    // holes between what it keeps; giving those pages back keeps them out of the window's peak.
    malloc_trim(0);
#endif
    engine::platform::WindowHost host(*engine_);
    if (!host.Open(std::move(opened))) {
        engine::Log::Error(why);
        return RunHeadlessInstead();
    }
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
