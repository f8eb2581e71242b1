/*
 * Builds a time-ordered list of input events, from calls or from text, and plays it back against
 * an elapsed time. The builder methods and the parser both end in Add, which keeps commands_
 * sorted. Collect relies on that order: it moves next_ forward and stops at the first command not
 * yet due. A tap is stored as a press with a flag, and its release is made during playback.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

/// A command becomes due on the frame whose clock reaches it; the margin absorbs the rounding
/// of a clock that sums float steps.
constexpr double DUE_MARGIN = 1e-6;

InputEvent PointerEvent(InputEvent::Kind kind, Vector2 point) {
    InputEvent e;
    e.kind = kind;
    e.position = point;
    return e;
}

InputEvent NamedEvent(InputEvent::Kind kind, std::string name, float value = 0) {
    InputEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.value = value;
    return e;
}

}  // namespace

// Inserts after the commands with the same time, so ties keep their order: with times 0, 1, 1, 2 a
// new command at 1 goes just before the 2.
ScriptedInput& ScriptedInput::Add(double at, InputEvent event, bool tap) {
    const auto place = std::upper_bound(commands_.begin(), commands_.end(), at,
                                        [](double t, const Command& c) { return t < c.at; });
    commands_.insert(place, Command{at, std::move(event), tap});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(double at, Vector2 point) {
    return Add(at, PointerEvent(InputEvent::Kind::PointerDown, point), true);
}
ScriptedInput& ScriptedInput::Press(double at, Vector2 point) {
    return Add(at, PointerEvent(InputEvent::Kind::PointerDown, point));
}
ScriptedInput& ScriptedInput::Move(double at, Vector2 point) {
    return Add(at, PointerEvent(InputEvent::Kind::PointerMove, point));
}
// The event is given no position here, unlike a tap's release, which carries the point of its
// press.
ScriptedInput& ScriptedInput::Release(double at) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerUp;
    return Add(at, std::move(e));
}
ScriptedInput& ScriptedInput::Key(double at, std::string name, bool down) {
    return Add(at, NamedEvent(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, std::move(name)));
}
ScriptedInput& ScriptedInput::Axis(double at, std::string name, float value) {
    return Add(at, NamedEvent(InputEvent::Kind::Axis, std::move(name), std::clamp(value, -1.0f, 1.0f)));
}

void ScriptedInput::Collect(double elapsed, std::vector<InputEvent>& out) {
    // A release left by an earlier call goes out before new commands, so a tap's press and release
    // land in different calls.
    if (releasePending_) {
        out.push_back(PointerEvent(InputEvent::Kind::PointerUp, releaseAt_));
        releasePending_ = false;
    }
    for (; next_ < commands_.size() && commands_[next_].at <= elapsed + DUE_MARGIN; ++next_) {
        const Command& c = commands_[next_];
        out.push_back(c.event);
        if (!c.tap) continue;
        releasePending_ = true;
        releaseAt_ = c.event.position;
    }
}

// ---- text form ----------------------------------------------------------------------------------

bool ScriptedInput::ParseLine(std::string_view line) {
    std::istringstream in{std::string(line)};
    double at = 0;
    std::string command;
    // The time must be a number and not negative. Each branch below reads its arguments only once
    // its word has matched, so a missing or malformed argument falls through to the final false.
    if (!(in >> at >> command) || at < 0) return false;
    Vector2 p{0, 0};
    std::string name, state;
    float value = 0;
    if (command == "tap" && in >> p.x >> p.y) Tap(at, p);
    else if (command == "press" && in >> p.x >> p.y) Press(at, p);
    else if (command == "move" && in >> p.x >> p.y) Move(at, p);
    else if (command == "release") Release(at);
    else if (command == "key" && in >> name >> state && (state == "down" || state == "up")) Key(at, name, state == "down");
    else if (command == "axis" && in >> name >> value) Axis(at, name, value);
    else return false;
    std::string rest;
    // Extra text makes the line unreadable even though its command has been added by now: "1
    // release now" gives false with one command stored.
    return !(in >> rest);
}

ScriptedInput ScriptedInput::Parse(std::string_view text, const std::string& source) {
    ScriptedInput script;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        // Each line is read into a script of its own, so a command added by a line that then fails
        // is dropped with it. Success means exactly one command, which makes front() valid, and
        // Add sorts it in, so lines may come in any order of time.
        ScriptedInput single;
        if (!single.ParseLine(line)) {
            Log::Error(fmt::format("Input script {}, line {}: cannot read \"{}\".", source, number, line));
            continue;
        }
        const Command& c = single.commands_.front();
        script.Add(c.at, c.event, c.tap);
    }
    return script;
}

ScriptedInput ScriptedInput::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Input script " + file.string() + " cannot be read.");
        // An empty script is finished from the start.
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

}  // namespace engine
