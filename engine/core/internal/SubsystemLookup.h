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

}  // namespace engine::internal
