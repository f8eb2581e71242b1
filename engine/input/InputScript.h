// InputScript: timed input as text, one command a line, "#" starting a comment; T is game
// seconds from the start of the run (scaled time, so a slowed game slows its script too), points
// are in screen units (the 1080 x 1920 portrait frame, origin at its bottom left):
//   T tap X Y              a press and release at (X, Y)
//   T tap NAME             the same at the centre of the active UI object named NAME
//   T down X Y             a press, held until the release
//   T move X Y             the pointer moves (drags while held)
//   T up                   the release, where the pointer is
//   T up X Y               the release at (X, Y)
//   T axis Horizontal V    the joystick held at V (-1..1) until changed; 0 releases it
//   T key down|up NAME     a key goes down or up; NAME is the rest of the line, as the window
//                          names keys (Left, Right, A, D, Space, Left Shift, ...)
// Headless runs, recorded runs and the input tests are written in this form; ScriptPlayer plays it.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct InputCommand {
    enum class Kind { Tap, TapNamed, Down, Move, Up, Axis, Key };
    double time = 0;
    Kind kind = Kind::Tap;
    Vector2 point{0, 0};
    /// Up only: released at `point` rather than where the pointer is.
    bool hasPoint = false;
    std::string name;  // the UI object of TapNamed, the axis of Axis, the key of Key
    float value = 0;
    /// Key only: down (true) or up.
    bool pressed = false;

    /// The command's line of the text form, without its line break.
    std::string Format() const;
};

struct InputScript {
    std::vector<InputCommand> commands;  // by time; equal times keep their order

    /// Reads the text form; on the first bad line sets `error` (naming `source` and the line).
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source, std::string& error);
    /// Writes the text form, which Parse reads back to the same commands.
    std::string Format() const;
};

}  // namespace engine
