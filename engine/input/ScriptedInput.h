// ScriptedInput: a timeline of input commands that drives headless runs, tests and replays.
// Times are seconds of real (unscaled) time after the script starts playing; a command is
// played on the first frame whose clock has reached its time, so a run with a fixed step plays
// the same commands on the same frames every time.
//
// Text form, one command a line ("#" starts a comment):
//   <seconds> tap <x> <y>          pointer down at (x, y), released on the following frame
//   <seconds> press <x> <y>        pointer down, held until a release
//   <seconds> move <x> <y>         the pointer moves (drags while held)
//   <seconds> release              the held pointer is released where it is
//   <seconds> key <name> down|up   a key (named as in InputSystem::SetKey) goes down or up
//   <seconds> axis <name> <value>  the axis is held at value (-1..1) until changed, as if the
//                                  on-screen joystick were held at that deflection
// Points are in screen units (the 1080 x 1920 reference frame grown to the screen's shape, origin bottom left).
#pragma once

#include "engine/input/InputEvent.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptedInput {
public:
    ScriptedInput& Tap(double at, Vector2 point);
    ScriptedInput& Press(double at, Vector2 point);
    ScriptedInput& Move(double at, Vector2 point);
    ScriptedInput& Release(double at);
    ScriptedInput& Key(double at, std::string name, bool down);
    ScriptedInput& Axis(double at, std::string name, float value);

    /// Reads the text form; a line that cannot be read is reported (naming `source` and the
    /// line number) and skipped.
    static ScriptedInput Parse(std::string_view text, const std::string& source);
    /// Reads a script file; an unreadable file is reported and gives an empty script.
    static ScriptedInput Load(const std::filesystem::path& file);

    size_t commandCount() const { return commands_.size(); }
    /// True once every command (and a tap's release) has been played.
    bool finished() const { return next_ == commands_.size() && !releasePending_; }

    /// Appends the events due at `elapsed` seconds since the script started, in timeline order.
    void Collect(double elapsed, std::vector<InputEvent>& out);

private:
    struct Command {
        double at = 0;
        InputEvent event;
        bool tap = false;
    };
    ScriptedInput& Add(double at, InputEvent event, bool tap = false);
    bool ParseLine(std::string_view line);

    std::vector<Command> commands_;  // by time; equal times keep the order they were given in
    size_t next_ = 0;
    bool releasePending_ = false;
    Vector2 releaseAt_{0, 0};
};

}  // namespace engine
