// Trace: what the player perceives during a run, as JSON lines with the frame number and the
// game time: sounds started and stopped, haptic pulses, UI objects shown and hidden, label texts,
// screenshots and analytics events. The run's witness for tests and for finding faults.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace engine {
class Engine;
}

class Trace {
public:
    /// Starts writing to `file`; false when it cannot be opened.
    bool Open(const std::filesystem::path& file);
    ~Trace();
    bool open() const { return file_ != nullptr; }

    /// Hooks the facilities of `engine` (sounds, haptics, analytics). Call once the scene is loaded.
    void Attach(engine::Engine& engine);
    /// Compares UI visibility and label texts with the last frame; call after every frame.
    void AfterFrame();
    void Screenshot(const std::filesystem::path& file);

private:
    void Write(const char* kind, nlohmann::json fields);

    std::FILE* file_ = nullptr;
    engine::Engine* engine_ = nullptr;
    std::map<uint64_t, bool> shown_;          // UI object id -> active in the hierarchy last frame
    std::map<uint64_t, std::string> labels_;  // text label id -> text last frame
};
