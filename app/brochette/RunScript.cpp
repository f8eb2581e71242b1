/*
 * Turns script text into commands ordered by time, and commands back into text. Parse strips
 * comments and blank lines and gives each remaining line to ReadCommand, which must accept it
 * whole. The first line refused ends the parse with an error and no script.
 */
#include "RunScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace {

bool ReadCommand(const std::string& line, RunCommand& c) {
    std::istringstream in(line);
    std::string verb;
    if (!(in >> c.time >> verb) || c.time < 0) return false;
    std::string rest;
    if (verb == "tap") {
        std::string first;
        if (!(in >> first)) return false;
        std::istringstream number(first);
        // A first word that is a number to its last character is an x and needs a y after it: "540
        // 960" is a point. "2nd" is not wholly a number, so it is taken as an object's name.
        if (number >> c.point.x && number.eof()) {
            c.kind = RunCommand::Kind::Tap;
            if (!(in >> c.point.y)) return false;
        } else {
            c.kind = RunCommand::Kind::TapNamed;
            c.name = first;
        }
    } else if (verb == "down") {
        c.kind = RunCommand::Kind::Down;
        if (!(in >> c.point.x >> c.point.y)) return false;
    } else if (verb == "up") {
        c.kind = RunCommand::Kind::Up;
    } else if (verb == "axis") {
        c.kind = RunCommand::Kind::Axis;
        if (!(in >> c.name >> c.value) || c.value < -1 || c.value > 1) return false;
    } else {
        return false;
    }
    // Anything left over, as in "2 up now", makes the line unreadable.
    return !(in >> rest);
}

}  // namespace

std::optional<RunScript> RunScript::Parse(const std::string& text, const std::string& source, std::string& error) {
    RunScript script;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the script's own lines.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // Counting '\r' as blank lets empty lines with Windows line ends pass.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        RunCommand c;
        if (!ReadCommand(line, c)) {
            error = fmt::format("{}: line {}: cannot read \"{}\"", source, number, line);
            return std::nullopt;
        }
        script.commands.push_back(c);
    }
    // ScriptPlayer stops at the first command not yet due, so the times must rise. The stable sort
    // keeps commands of equal time in the order written, such as a down and its up.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const RunCommand& a, const RunCommand& b) { return a.time < b.time; });
    return script;
}

// With "{}" fmt writes the shortest decimal that reads back as the same floating-point value, so
// times and points lose nothing as text.
std::string RunScript::Format() const {
    std::string out;
    for (const RunCommand& c : commands) {
        switch (c.kind) {
            case RunCommand::Kind::Tap: out += fmt::format("{} tap {} {}\n", c.time, c.point.x, c.point.y); break;
            case RunCommand::Kind::TapNamed: out += fmt::format("{} tap {}\n", c.time, c.name); break;
            case RunCommand::Kind::Down: out += fmt::format("{} down {} {}\n", c.time, c.point.x, c.point.y); break;
            case RunCommand::Kind::Up: out += fmt::format("{} up\n", c.time); break;
            case RunCommand::Kind::Axis: out += fmt::format("{} axis {} {}\n", c.time, c.name, c.value); break;
        }
    }
    return out;
}
