// ScriptPlayer: hands a run script's commands to the input facility on the frames they are due,
// by game time, so that the same script gives the same run every time.
#pragma once

#include "RunScript.h"

#include <optional>

namespace engine {
class Engine;
}

class ScriptPlayer {
public:
    explicit ScriptPlayer(RunScript script) : script_(std::move(script)) {}
    /// Pushes the commands due in the frame about to run (of `dt` real seconds).
    void BeforeFrame(engine::Engine& engine, float dt);
    bool finished() const { return next_ == script_.commands.size() && !pendingUp_; }

private:
    void Play(engine::Engine& engine, const RunCommand& c);

    RunScript script_;
    size_t next_ = 0;
    std::optional<engine::Vector2> pendingUp_;  // a tap's release, for the frame after its press
};
