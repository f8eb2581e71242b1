// The current engine's subsystem of type T, or nullptr after one error line per engine.
#pragma once

#include "engine/core/Engine.h"

namespace engine::internal {

template <class T>
T* FindSubsystemOrReport(const char* service) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    if (T* system = engine->GetSubsystem<T>()) return system;
    static uint64_t reportedEngine = 0;
    if (reportedEngine != engine->id()) {
        reportedEngine = engine->id();
        Log::Error(fmt::format("{} was asked for, but the engine does not have it; the request is ignored", service));
    }
    return nullptr;
}

}  // namespace engine::internal
