// Trace: what the player perceives during a run, as JSON lines with the frame number and the
// game time: sounds started and stopped, haptic pulses, UI objects shown and hidden, label texts,
// screenshots and analytics events. The run's witness for tests and for finding faults.
#pragma once

#include "engine/core/OutputFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

class Trace {
public:
    /// Starts writing to `file`; the file tells whether that worked.
    engine::OutputFile& Open(const std::filesystem::path& file);

    /// Hooks the facilities of `engine` (sounds, haptics, analytics). Call once the scene is loaded.
    void Attach(engine::Engine& engine);
    /// Compares UI visibility and label texts with the last frame; call after every frame.
    void AfterFrame();
    void Screenshot(const std::filesystem::path& file);

private:
    void Write(const char* kind, nlohmann::json fields);

    std::optional<engine::OutputFile> file_;
    engine::Engine* engine_ = nullptr;
    std::map<uint64_t, bool> shown_;          // UI object id -> active in the hierarchy last frame
    std::map<uint64_t, std::string> labels_;  // text label id -> text last frame
};
