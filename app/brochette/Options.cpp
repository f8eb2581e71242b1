#include "Options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A game time: the whole text a finite number from 0 on ("nan", "inf", "-1" and "1e999" are not).
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite(out) && out >= 0;
}

bool ParseScreenshot(const std::string& text, Screenshot& out) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    if (!ParseSeconds(text.substr(0, colon), out.seconds)) return false;
    out.file = text.substr(colon + 1);
    return true;
}

/// The file a path names, with links and "." and ".." resolved as far as the path exists.
std::filesystem::path Resolved(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec) resolved = std::filesystem::absolute(file, ec).lexically_normal();
    return resolved;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return Resolved(a) == Resolved(b) || (std::filesystem::equivalent(a, b, ec) && !ec);
}

/// Two outputs writing one file would garble each other; false after a line naming both.
bool OutputsApart(const RunOptions& o) {
    std::vector<std::pair<std::string, std::filesystem::path>> outputs;
    if (!o.logFile.empty()) outputs.emplace_back("--log", o.logFile);
    if (!o.traceFile.empty()) outputs.emplace_back("--trace", o.traceFile);
    if (!o.recordFile.empty()) outputs.emplace_back("--record", o.recordFile);
    for (const Screenshot& shot : o.screenshots) outputs.emplace_back("--screenshot", shot.file);
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (SameFile(outputs[i].second, outputs[j].second)) {
                std::fprintf(stderr, "brochette: %s and %s both write %s; give each output a file of its own\n",
                             outputs[i].first.c_str(), outputs[j].first.c_str(), outputs[j].second.c_str());
                return false;
            }
    return true;
}

}  // namespace

std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    RunOptions o;
    CLI::App app{"Brochette: run with a skewer, collect the order, feed the head."};
    std::string until;
    std::vector<std::string> shots;
    std::string seconds;
    app.add_flag("--headless", o.headless, "run without a window at a fixed 1/60 s per frame");
    app.add_flag("--demo", o.demo, "headless: tap to start, play a few seconds and print the log");
    app.add_option("--data-dir", o.dataDir, "folder of the stored settings and the analytics outbox");
    app.add_option("--log", o.logFile, "write every log line to this file");
    std::filesystem::path replay;
    int levels = 0;
    app.add_option("--script", o.scriptFile, "timed input to play (see the README)");
    app.add_option("--replay", replay, "a recorded run to play back (a script, like --script)");
    app.add_option("--record", o.recordFile, "write every input of the run to this file, as a script");
    app.add_flag("--autoplay", o.autoplay, "the game plays itself, as a good player would");
    app.add_option("--levels", levels, "play this many levels, through the game's own buttons, then stop")
        ->check(CLI::PositiveNumber);
    app.add_flag("--bench", o.bench, "play with the automatic player and print the run's measurements");
    app.add_option("--trace", o.traceFile, "write what the player perceives as JSON lines");
    app.add_option("--content", o.contentDir, "folder of the scene and its assets");
    app.add_option("--seconds", seconds, "game seconds to run headless (default 60)");
    app.add_option("--until", until, "stop when the level is started, completed or failed")
        ->check(CLI::IsMember({"started", "completed", "failed"}));
    app.add_option("--screenshot", shots, "SECONDS:FILE.png, repeatable: what the player sees then");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brochette: %s\n", e.what());
        exitCode = kExitBadArgument;
        return std::nullopt;
    }
    if (!replay.empty() && !o.scriptFile.empty()) {
        std::fprintf(stderr, "brochette: --replay and --script both give the input; give one\n");
        exitCode = kExitBadArgument;
        return std::nullopt;
    }
    if (!replay.empty()) o.scriptFile = replay;
    if (app.count("--levels")) o.levels = levels;
    o.secondsGiven = app.count("--seconds") > 0;
    if (o.secondsGiven && (!ParseSeconds(seconds, o.seconds) || o.seconds == 0)) {
        std::fprintf(stderr, "brochette: --seconds wants a number of game seconds above 0, not \"%s\"\n", seconds.c_str());
        exitCode = kExitBadArgument;
        return std::nullopt;
    }
    if (o.bench) o.autoplay = true;
    if (until == "started") o.until = UntilEvent::Started;
    else if (until == "completed") o.until = UntilEvent::Completed;
    else if (until == "failed") o.until = UntilEvent::Failed;
    for (const std::string& s : shots) {
        Screenshot shot;
        if (!ParseScreenshot(s, shot)) {
            std::fprintf(stderr, "brochette: --screenshot wants SECONDS:FILE.png, SECONDS a game time from 0 on, not \"%s\"\n",
                         s.c_str());
            exitCode = kExitBadArgument;
            return std::nullopt;
        }
        o.screenshots.push_back(shot);
    }
    if (!OutputsApart(o)) {
        exitCode = kExitBadArgument;
        return std::nullopt;
    }
    if (!o.scriptFile.empty() && !std::filesystem::is_regular_file(o.scriptFile)) {
        std::fprintf(stderr, "brochette: the script %s cannot be read\n", o.scriptFile.c_str());
        exitCode = kExitBadArgument;
        return std::nullopt;
    }
    if (o.demo) o.headless = true;
    return o;
}
