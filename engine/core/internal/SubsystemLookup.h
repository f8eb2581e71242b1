// How a facility's static face reaches its subsystem: the current engine's subsystem of type
// T, or nullptr after one error line per engine (a face used without its subsystem is used
// every frame, and one line says all there is to say).
#pragma once

#include "engine/core/Engine.h"

namespace engine::internal {

/// `missing` is the error line, logged the first time an engine is found without T.
template <class T>
T* FindSubsystemOrReport(const char* missing) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    if (T* system = engine->GetSubsystem<T>()) return system;
    static uint64_t reportedEngine = 0;
    if (reportedEngine != engine->id()) {
        reportedEngine = engine->id();
        Log::Error(missing);
    }
    return nullptr;
}

/// FindSubsystemOrReport for faces used many times a frame: the subsystem found is kept, since
/// subsystems stay as long as their engine and no two engines share an id.
template <class T>
T* FindKeptSubsystemOrReport(const char* missing) {
    static uint64_t foundEngine = 0;
    static T* found = nullptr;
    const Engine* engine = Engine::TryCurrent();
    if (found && engine && foundEngine == engine->id()) return found;
    found = FindSubsystemOrReport<T>(missing);
    foundEngine = found ? engine->id() : 0;
    return found;
}

}  // namespace engine::internal
