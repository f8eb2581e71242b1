// InputRecorder: writes every input of a run (from a script, the automatic player or the window)
// in the run script format, each event stamped with the game time of the frame that applies
// it, so that playing the file back as a script hands the same events to the same frames.
// It observes the input facility, where every source hands its events in.
#pragma once

#include "engine/core/OutputFile.h"
#include "engine/input/InputScript.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {
class Engine;
struct InputEvent;
}  // namespace engine

class InputRecorder {
public:
    /// Starts writing to `file`; the file tells whether that worked.
    engine::OutputFile& Open(const std::filesystem::path& file);

    /// Observes the input facility of `engine`.
    void Attach(engine::Engine& engine);
    /// Writes the events that the frame just run has applied. Call after every frame.
    void AfterFrame();

private:
    void Observe(const engine::InputEvent& e);

    std::optional<engine::OutputFile> file_;
    engine::Engine* engine_ = nullptr;
    std::vector<engine::InputCommand> waiting_;  // handed in, not yet applied by a frame
    long long framesSeen_ = 0;
};
