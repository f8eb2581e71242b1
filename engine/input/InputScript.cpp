/*
 * Turns script text into timed commands and back. Parse cuts each line at its "#", skips blank
 * ones and gives the rest to ReadCommand, which reads the operands that the verb calls for. The
 * first line it refuses ends the parse without a script; otherwise the commands are sorted by
 * time, the order in which Format writes them.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace engine {

namespace {

/// Whether `text` is a whole number (and no name); sets `out` when it is.
bool ReadNumber(const std::string& text, float& out) {
    std::istringstream number(text);
    // The read must also use up the whole text: "12" is a number, but "12px" leaves letters
    // behind, so a tap on it is a tap by name.
    return (number >> out) && number.eof();
}

bool ReadCommand(const std::string& line, InputCommand& c) {
    std::istringstream in(line);
    std::string verb;
    if (!(in >> c.time >> verb) || c.time < 0) return false;
    std::string rest;
    if (verb == "tap") {
        std::string first;
        if (!(in >> first)) return false;
        if (ReadNumber(first, c.point.x)) {
            c.kind = InputCommand::Kind::Tap;
            if (!(in >> c.point.y)) return false;
        } else {
            c.kind = InputCommand::Kind::TapNamed;
            c.name = first;
        }
    } else if (verb == "down") {
        c.kind = InputCommand::Kind::Down;
        if (!(in >> c.point.x >> c.point.y)) return false;
    } else if (verb == "move") {
        c.kind = InputCommand::Kind::Move;
        if (!(in >> c.point.x >> c.point.y)) return false;
    } else if (verb == "up") {
        c.kind = InputCommand::Kind::Up;
        std::string x;
        // Read as a word first, so that a bare "up" can be told from a bad point: "up 5" is
        // refused because y is missing.
        if (in >> x) {
            c.hasPoint = ReadNumber(x, c.point.x) && (in >> c.point.y);
            if (!c.hasPoint) return false;
        }
    } else if (verb == "axis") {
        c.kind = InputCommand::Kind::Axis;
        if (!(in >> c.name >> c.value) || c.value < -1 || c.value > 1) return false;
    } else if (verb == "key") {
        c.kind = InputCommand::Kind::Key;
        std::string state;
        if (!(in >> state) || (state != "down" && state != "up")) return false;
        c.pressed = state == "down";
        // Key names may hold spaces ("Left Shift"), so the rest of the line is taken whole and
        // trimmed at both ends. That leaves no further words to check, hence the return from
        // within this branch.
        std::getline(in >> std::ws, c.name);
        while (!c.name.empty() && std::isspace(static_cast<unsigned char>(c.name.back()))) c.name.pop_back();
        return !c.name.empty();
    } else {
        return false;
    }
    // A word left over refuses the line: "1 tap 5 6 7" fails rather than losing the 7.
    return !(in >> rest);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        InputCommand c;
        if (!ReadCommand(line, c)) {
            error = fmt::format("{}: line {}: cannot read \"{}\"", source, number, line);
            return std::nullopt;
        }
        script.commands.push_back(c);
    }
    // Lines need not be written in time order. The sort must be stable, or a press and release
    // given the same time could change places.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.time < b.time; });
    return script;
}

std::string InputCommand::Format() const {
    switch (kind) {
        case Kind::Tap: return fmt::format("{} tap {} {}", time, point.x, point.y);
        case Kind::TapNamed: return fmt::format("{} tap {}", time, name);
        case Kind::Down: return fmt::format("{} down {} {}", time, point.x, point.y);
        case Kind::Move: return fmt::format("{} move {} {}", time, point.x, point.y);
        case Kind::Up: return hasPoint ? fmt::format("{} up {} {}", time, point.x, point.y) : fmt::format("{} up", time);
        case Kind::Axis: return fmt::format("{} axis {} {}", time, name, value);
        case Kind::Key: return fmt::format("{} key {} {}", time, pressed ? "down" : "up", name);
    }
    return "";
}

std::string InputScript::Format() const {
    std::string out;
    for (const InputCommand& c : commands) out += c.Format() + "\n";
    return out;
}

}  // namespace engine
