// ScriptPlayer: hands an input script's commands to the input facility before the frames they
// are due in, by game time, so that the same script gives the same run every time. The events
// go in through the same calls as the window's, so observers (a recorder) see them alike.
#pragma once

#include "engine/input/InputScript.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;
class InputSystem;

class ScriptPlayer {
public:
    /// Where a tap on a named object lands, or nothing when no active object has that name.
    using FindNamed = std::function<std::optional<Vector2>(const std::string& name)>;

    /// The script's times count from `start` (game seconds); a named tap asks `findNamed`.
    explicit ScriptPlayer(InputScript script, FindNamed findNamed = {}, double start = 0)
        : script_(std::move(script)), findNamed_(std::move(findNamed)), start_(start) {}

    /// Pushes the commands due in the frame about to run (of `dt` real seconds).
    void BeforeFrame(Engine& engine, float dt);
    /// True once every command (and a tap's release) has been handed in.
    bool finished() const { return next_ == script_.commands.size() && !pendingUp_; }

private:
    void Play(InputSystem& input, const InputCommand& c);

    InputScript script_;
    FindNamed findNamed_;
    double start_ = 0;
    size_t next_ = 0;
    std::optional<Vector2> pendingUp_;  // a tap's release, for the frame after its press
};

}  // namespace engine
