// Trace: what the player perceives during a run, as JSON lines with the frame number and the
// game time: sounds started (marked when the global pause keeps them silent) and stopped, haptic
// pulses, UI objects shown and hidden, label texts, screenshots and analytics events. The run's
// witness for tests and for finding faults.
//
// A UI object is shown when it and all its parents are active, and hidden when that ends; a
// label's text is traced when the label is shown and when it changes while it is visible. What a
// frame changes is compared at its end, with the end of the frame before; objects are taken as
// they are at the end of the frame that put them into play. The trace learns of changes from the
// engine's notices rather than by looking at every object every frame, so it costs a run little.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/OutputFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
class Text;
}  // namespace engine

class Trace {
public:
    /// Starts writing to `file`; the file tells whether that worked.
    engine::OutputFile& Open(const std::filesystem::path& file);

    /// Hooks the facilities of `engine` (sounds, haptics, analytics, the objects put into play and
    /// their visibility). Call before the scene is loaded, after Open.
    void Attach(engine::Engine& engine);
    /// Traces what the frame just run has changed on screen; call after every frame.
    void AfterFrame();
    void Screenshot(const std::filesystem::path& file);

private:
    /// The engine's notices, handed to the trace.
    class Watch;
    struct Label {
        engine::Ref<engine::Text> text;
        std::string traced;
    };

    void Write(const char* kind, nlohmann::json fields);
    void TakeInPlaced();
    void TraceVisibility();
    void TraceLabels();
    /// The label of a UI object that has just been shown.
    void LabelShown(engine::GameObject& go);
    void Forget(const engine::Component& component);

    std::optional<engine::OutputFile> file_;
    engine::Engine* engine_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> placed_;   // roots put into play this frame
    std::vector<engine::Ref<engine::GameObject>> changed_;  // UI objects whose visibility changed this frame
    std::map<uint64_t, bool> shown_;                        // UI object id -> visible, as last traced
    std::map<uint64_t, Label> visibleLabels_;               // UI object id -> its label, while visible
};
