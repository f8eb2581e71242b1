// The game's engine: every facility the game uses, its component types registered, and the
// build's one scene.
#pragma once

#include "engine/core/Engine.h"

#include <memory>

struct GameEngineOptions {
    /// Sound through the system's output (a silent device when there is none); tests and headless
    /// runs use the silent device.
    bool soundOutput = false;
    /// The app-events analytics service fails to initialise (tests; builds without analytics).
    bool analyticsFails = false;
    /// Names this run of the app in the analytics outbox; empty: a fresh random id.
    std::string runId;
};

/// Registers every component type of the engine, the utility library and the game.
void RegisterGameTypes();

/// An engine with the game's facilities; `config.scenes` defaults to the game's scene.
std::unique_ptr<engine::Engine> CreateGameEngine(engine::EngineConfig config, const GameEngineOptions& options = {});
