// GameRun: one run of the game from the command line, headless at a fixed step or in a window.
#pragma once

#include "Options.h"
#include "ScriptPlayer.h"
#include "Trace.h"

#include "engine/core/Engine.h"
#include "engine/platform/OffscreenContext.h"

#include <memory>
#include <optional>

class GameRun {
public:
    explicit GameRun(RunOptions options) : options_(std::move(options)) {}
    /// Runs and returns the exit code.
    int Run();

private:
    bool Prepare(int& exitCode);
    int RunHeadless();
    int RunWindow();
    void AfterFrame();
    bool PrepareScreenshots();
    void TakeDueScreenshots();

    RunOptions options_;
    // The trace observes the engine's facilities, so it must outlive the engine.
    Trace trace_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<ScriptPlayer> script_;
    bool untilReached_ = false;
    std::unique_ptr<engine::platform::OffscreenContext> offscreen_;
    size_t nextScreenshot_ = 0;
};
