/*
 * Turns the command line into RunOptions, or into a message and an exit code. Parsing has two
 * stages: ReadOption sorts the raw arguments into a map by option name, checked against one table,
 * and then a reader for each group of settings converts the texts and checks their ranges. The
 * readers share the map, the options being filled and one error string, and the first to fail ends
 * the parse. Their order matters, because some look at settings that earlier ones have stored.
 */
#include "Options.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace {

/// One option of the command line; `value` names what it takes, empty for a flag.
struct OptionSpec {
    // Views of string literals, which live as long as the program; GivenArguments uses them as
    // keys without copying.
    std::string_view name;
    std::string_view value;
    std::string_view help;
    bool repeatable = false;
};

// Both the lookup and the help text come from this table. A new entry is accepted and listed at
// once, but has no effect until a reader asks for it by the same name.
constexpr OptionSpec kOptions[] = {
    {"--headless", "", "run without a window at a fixed 1/60 s per frame"},
    {"--demo", "", "headless: tap to start, play a few seconds and print the log"},
    {"--data-dir", "DIR", "folder of the stored settings and the analytics outbox"},
    {"--log", "FILE", "write every log line to this file"},
    {"--script", "FILE", "timed input to play (see the README)"},
    {"--replay", "FILE", "a recorded run to play back (a script, like --script)"},
    {"--record", "FILE", "write every input of the run to this file, as a script"},
    {"--autoplay", "", "the game plays itself, as a good player would"},
    {"--reaction", "S", "with --autoplay: game seconds before a steering decision reaches the joystick (default 0)"},
    {"--steering", "SHARE", "with --autoplay: the most of the joystick's travel used, 0 to 1 (0: straight on; default 1)"},
    {"--levels", "N", "play this many levels, through the game's own buttons, then stop"},
    {"--bench", "", "play with the automatic player and print the run's measurements"},
    {"--trace", "FILE", "write what the player perceives as JSON lines"},
    {"--content", "DIR", "folder of the scene and its assets"},
    {"--seconds", "S", "game seconds to run headless, above 0 (default 60)"},
    {"--until", "EVENT", "stop when the level is started, completed or failed"},
    {"--screenshot", "SECONDS:FILE.png", "repeatable: what the player sees at that game time", true},
    {"--size", "WxH", "pixels of the pictures (default 1080x1920), or of the window"},
    {"--safe-insets", "T,R,B,L", "pixels at the top, right, bottom and left that stand for a notch and system bars"},
};

/// The options given, by name: a flag's entry is empty, an option's holds its values in order.
using GivenArguments = std::map<std::string_view, std::vector<std::string>>;

const OptionSpec* FindOption(std::string_view name) {
    // Names must match in full; abbreviations are not recognised.
    const auto* found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [name](const OptionSpec& option) { return option.name == name; });
    return found == std::end(kOptions) ? nullptr : found;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

std::string Usage() {
    constexpr size_t kColumn = 28;
    std::string usage = "Brochette: run with a skewer, collect the order, feed the head.\n"
                        "Usage: brochette [OPTIONS]\n\nOptions:\n";
    usage += fmt::format("  {:<{}}{}\n", "-h, --help", kColumn, "print this help and exit");
    for (const OptionSpec& option : kOptions) {
        std::string left = std::string(option.name);
        if (!option.value.empty()) left += fmt::format(" {}", option.value);
        // A left part of 28 characters or more would run into its help, so the help moves to the
        // next line, indented to the same column. "--screenshot SECONDS:FILE.png" has 29 and
        // wraps; "--safe-insets T,R,B,L" has 21 and is padded.
        if (left.size() >= kColumn) left += fmt::format("\n  {:<{}}", "", kColumn);
        else left.resize(kColumn, ' ');
        usage += fmt::format("  {}{}\n", left, option.help);
    }
    // The caller that prints the message adds the last newline itself.
    usage.pop_back();
    return usage;
}

/// Reads the option at args[i] with the value it takes and moves `i` past them; false after
/// leaving the line that says what is wrong in `error`.
bool ReadOption(const std::vector<std::string>& args, size_t& i, GivenArguments& given, std::string& error) {
    const std::string_view arg = args[i++];
    const size_t equals = arg.find('=');
    // Without "=", substr runs to the end and the name is the whole argument. "--size=800x600"
    // gives the name "--size"; only the first "=" splits, so "--log=a=b" names the file "a=b".
    const std::string_view name = arg.substr(0, equals);
    // A word without a leading dash is refused here too: there are no positional arguments.
    const OptionSpec* option = arg.starts_with("-") ? FindOption(name) : nullptr;
    if (!option) {
        error = fmt::format("{} is not an option (--help lists them)",
                            arg.starts_with("-") ? std::string(name) : fmt::format("\"{}\"", arg));
        return false;
    }
    // A following option is no value, so that "--log --trace t" names no file "--trace".
    std::optional<std::string> value;
    if (equals != std::string_view::npos) value = std::string(arg.substr(equals + 1));
    else if (i < args.size() && !args[i].starts_with("--")) value = args[i++];
    if (option->value.empty()) {
        // A loose word after a flag has been picked up as its value, so "--headless now" is
        // reported as a value the flag does not take.
        if (value) error = fmt::format("{} takes no value, not \"{}\"", name, *value);
        // Giving a flag twice is harmless, as the second time finds the entry already there.
        given.try_emplace(option->name);
        return !value;
    }
    // The key is the table's name, not the view into the argument. The entry is created even if
    // the value turns out to be missing, but that sets the error and ends the parse before anyone
    // reads the empty list.
    std::vector<std::string>& values = given[option->name];
    if (!value) error = fmt::format("{} wants a value: {} {}", name, name, option->value);
    else if (!values.empty() && !option->repeatable) error = fmt::format("{} is given twice; give it once", name);
    else values.push_back(std::move(*value));
    // Relies on the error being empty on entry, which holds because parsing stops at the first
    // failure.
    return error.empty();
}

bool Given(const GivenArguments& given, std::string_view name) { return given.count(name) > 0; }

/// The one value of an option, empty when it is not given.
std::string Value(const GivenArguments& given, std::string_view name) {
    const auto found = given.find(name);
    // front() needs at least one value, so this is for options that take one. A flag's list is
    // empty; ask Given about those.
    return found == given.end() ? std::string() : found->second.front();
}

/// A game time: the whole text a finite number from 0 on ("nan", "inf", "-1" and "1e999" are not).
/// strtod rather than from_chars: the web build's standard library reads no floating-point numbers.
bool ParseSeconds(const std::string& text, double& out) {
    // strtod would skip leading white space, so it is refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success; a value left by an
    // earlier call would look like a failure.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "1.5s". `out` has been written
    // even when this returns false, so callers must not use it then.
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite(out) && out >= 0;
}

bool ParseScreenshot(const std::string& text, Screenshot& out) {
    // The first colon splits, so the file name may hold more of them: "3:C:/a.png" is second 3 and
    // the file "C:/a.png".
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    if (!ParseSeconds(text.substr(0, colon), out.seconds)) return false;
    out.file = text.substr(colon + 1);
    return true;
}

bool ReadSeconds(const GivenArguments& given, RunOptions& o, std::string& error) {
    o.secondsGiven = Given(given, "--seconds");
    const std::string text = Value(given, "--seconds");
    // When the option is absent, o.seconds keeps its default. Zero passes ParseSeconds, hence the
    // extra test.
    if (!o.secondsGiven || (ParseSeconds(text, o.seconds) && o.seconds > 0)) return true;
    error = fmt::format("--seconds wants a number of game seconds above 0, not \"{}\"", text);
    return false;
}

bool ReadLevels(const GivenArguments& given, RunOptions& o, std::string& error) {
    if (!Given(given, "--levels")) return true;
    const std::string text = Value(given, "--levels");
    int levels = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), levels);
    // from_chars reports overflow as a failure and stops at the first character that is no digit,
    // so "3x" fails on the end test. It takes no leading space or plus sign.
    if (failure == std::errc() && end == text.data() + text.size() && levels > 0) {
        o.levels = levels;
        return true;
    }
    error = fmt::format("--levels wants a whole number of levels above 0, not \"{}\"", text);
    return false;
}

/// The automatic player's skill; either setting without --autoplay is a mistake worth telling.
bool ReadSkill(const GivenArguments& given, RunOptions& o, std::string& error) {
    // Needs o.autoplay to be set already. ReadFlagsAndPaths also sets it for --bench, so these two
    // work with --bench alone.
    for (const char* name : {"--reaction", "--steering"})
        if (Given(given, name) && !o.autoplay) {
            error = fmt::format("{} sets the automatic player's skill; it plays with --autoplay", name);
            return false;
        }
    double value = 0;
    if (Given(given, "--reaction")) {
        const std::string text = Value(given, "--reaction");
        if (!ParseSeconds(text, value)) {
            error = fmt::format("--reaction wants game seconds from 0 on, not \"{}\"", text);
            return false;
        }
        o.skill.reactionSeconds = value;
    }
    if (Given(given, "--steering")) {
        const std::string text = Value(given, "--steering");
        // Borrows the check for a finite number from 0 on; the upper limit of 1 is added here.
        if (!ParseSeconds(text, value) || value > 1) {
            error = fmt::format("--steering wants a share of the joystick's travel from 0 to 1, not \"{}\"", text);
            return false;
        }
        o.skill.steeringLimit = static_cast<float>(value);
    }
    return true;
}

bool ReadUntil(const GivenArguments& given, RunOptions& o, std::string& error) {
    if (!Given(given, "--until")) return true;
    const std::string text = Value(given, "--until");
    if (text == "started") o.until = UntilEvent::Started;
    else if (text == "completed") o.until = UntilEvent::Completed;
    else if (text == "failed") o.until = UntilEvent::Failed;
    else error = fmt::format("--until wants started, completed or failed, not \"{}\"", text);
    // `until` gets a value only from a word that matched, so its presence tells success from
    // failure.
    return o.until.has_value();
}

bool ReadScreenshots(const GivenArguments& given, RunOptions& o, std::string& error) {
    // Looks up the whole list instead of calling Value, which would return just the first picture.
    const auto found = given.find("--screenshot");
    if (found == given.end()) return true;
    for (const std::string& text : found->second) {
        Screenshot shot;
        if (!ParseScreenshot(text, shot)) {
            error = fmt::format("--screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"{}\"", text);
            return false;
        }
        // Kept in the order given on the command line, not sorted by time.
        o.screenshots.push_back(shot);
    }
    return true;
}

/// Whole numbers from 0 to 100000, `count` of them parted by `separator`, the whole text.
bool ParseNumbers(std::string_view text, char separator, std::vector<int>& out, size_t count) {
    out.clear();
    // "1080x1920" reads 1080, drops the "x", reads 1920 and leaves nothing, so it passes. "1080"
    // alone fails for want of a separator.
    while (out.size() < count) {
        int value = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || value < 0 || value > 100000) return false;
        out.push_back(value);
        text.remove_prefix(size_t(end - text.data()));
        // A separator is expected between numbers but not after the last one.
        if (out.size() < count) {
            if (text.empty() || text.front() != separator) return false;
            text.remove_prefix(1);
        }
    }
    // Anything left over fails, such as a third number in "1x2x3".
    return text.empty();
}

bool ReadSize(const GivenArguments& given, RunOptions& o, std::string& error) {
    if (!Given(given, "--size")) return true;
    const std::string text = Value(given, "--size");
    std::vector<int> numbers;
    // ParseNumbers allows 0, but a picture or window needs at least one pixel each way.
    if (ParseNumbers(text, 'x', numbers, 2) && numbers[0] > 0 && numbers[1] > 0) {
        o.size = PixelSize{numbers[0], numbers[1]};
        return true;
    }
    error = fmt::format("--size wants WIDTHxHEIGHT in pixels, such as 1080x2340, not \"{}\"", text);
    return false;
}

bool ReadSafeInsets(const GivenArguments& given, RunOptions& o, std::string& error) {
    if (!Given(given, "--safe-insets")) return true;
    const std::string text = Value(given, "--safe-insets");
    std::vector<int> numbers;
    if (ParseNumbers(text, ',', numbers, 4)) {
        // Zeros are fine here, as a side may have nothing to keep clear of. The order is top,
        // right, bottom, left.
        o.safeInsets = {numbers[0], numbers[1], numbers[2], numbers[3]};
        return true;
    }
    error = fmt::format("--safe-insets wants TOP,RIGHT,BOTTOM,LEFT in pixels, such as 141,0,102,0, not \"{}\"", text);
    return false;
}

bool ReadInput(const GivenArguments& given, RunOptions& o, std::string& error) {
    if (Given(given, "--replay") && Given(given, "--script")) {
        error = "--replay and --script both give the input; give one";
        return false;
    }
    // A recorded run is itself a script, so both options end up in the same field and are played
    // alike.
    o.scriptFile = Given(given, "--replay") ? Value(given, "--replay") : Value(given, "--script");
    // No file named means no scripted input. Otherwise it must be an existing regular file, so a
    // folder is refused here.
    if (o.scriptFile.empty() || std::filesystem::is_regular_file(o.scriptFile)) return true;
    error = fmt::format("the script {} cannot be read", o.scriptFile.string());
    return false;
}

/// The file a path names, with links and "." and ".." resolved as far as the path exists.
std::filesystem::path Resolved(const std::filesystem::path& file) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist yet, as is usual for an
    // output. If it fails, the path is tidied by its text alone, without following links.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec) resolved = std::filesystem::absolute(file, ec).lexically_normal();
    return resolved;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // Comparing resolved names works for files not yet created, so "out.log" and "./out.log"
    // match. equivalent adds files reached by different names, such as hard links; it reports an
    // error if neither file exists, which counts as different.
    return Resolved(a) == Resolved(b) || (std::filesystem::equivalent(a, b, ec) && !ec);
}

/// Two outputs writing one file would garble each other; a terminal or a console (a character
/// device) takes lines from several, as a page's console takes the log and the trace.
bool OutputsApart(const RunOptions& o, std::string& error) {
    std::vector<std::pair<std::string, std::filesystem::path>> outputs;
    if (!o.logFile.empty()) outputs.emplace_back("--log", o.logFile);
    if (!o.traceFile.empty()) outputs.emplace_back("--trace", o.traceFile);
    if (!o.recordFile.empty()) outputs.emplace_back("--record", o.recordFile);
    for (const Screenshot& shot : o.screenshots) outputs.emplace_back("--screenshot", shot.file);
    // Starting j after i compares each pair once and no output with itself. Two screenshots into
    // one file are caught as well.
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (SameFile(outputs[i].second, outputs[j].second) && !std::filesystem::is_character_file(outputs[i].second)) {
                error = fmt::format("{} and {} both write {}; give each output a file of its own", outputs[i].first,
                                    outputs[j].first, outputs[j].second.string());
                return false;
            }
    return true;
}

void ReadFlagsAndPaths(const GivenArguments& given, RunOptions& o) {
    o.bench = Given(given, "--bench");
    // --bench implies --autoplay, just as --demo implies --headless below. ReadSkill depends on
    // the first, and OutputsApart on the paths stored here, so this must run before both.
    o.autoplay = Given(given, "--autoplay") || o.bench;
    o.demo = Given(given, "--demo");
    o.headless = Given(given, "--headless") || o.demo;
    o.dataDir = Value(given, "--data-dir");
    o.logFile = Value(given, "--log");
    o.traceFile = Value(given, "--trace");
    o.recordFile = Value(given, "--record");
    o.contentDir = Value(given, "--content");
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    // Help wins over everything else, even when other arguments are wrong or "-h" stands where a
    // value would.
    if (std::any_of(args.begin(), args.end(), IsHelp))
        return {.exitCode = kExitOk, .message = Usage()};
    GivenArguments given;
    RunOptions o;
    std::string error;
    // The loop does not advance i itself; ReadOption moves it by one or two arguments.
    for (size_t i = 0; i < args.size();)
        if (!ReadOption(args, i, given, error)) return {.exitCode = kExitBadArgument, .message = "brochette: " + error};
    ReadFlagsAndPaths(given, o);
    // && stops at the first reader that fails, so the message tells of that one. OutputsApart has
    // to follow ReadScreenshots, whose files it compares.
    const bool read = ReadSeconds(given, o, error) && ReadLevels(given, o, error) && ReadSkill(given, o, error) &&
                      ReadUntil(given, o, error) && ReadScreenshots(given, o, error) && ReadSize(given, o, error) &&
                      ReadSafeInsets(given, o, error) && OutputsApart(o, error) && ReadInput(given, o, error);
    if (!read) return {.exitCode = kExitBadArgument, .message = "brochette: " + error};
    return {.run = std::move(o)};
}

std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, int& exitCode) {
    ParsedOptions parsed = ParseOptions(args);
    exitCode = parsed.exitCode;
    // Help that was asked for goes to stdout, where it can be piped; errors go to stderr. In both
    // cases the result holds no options, and the caller should end with exitCode.
    if (!parsed.message.empty()) std::fprintf(exitCode == kExitOk ? stdout : stderr, "%s\n", parsed.message.c_str());
    return std::move(parsed.run);
}
