#include "Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

bool ParseScreenshot(const std::string& text, Screenshot& out) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    try {
        size_t used = 0;
        out.seconds = std::stod(text.substr(0, colon), &used);
        if (used != colon || out.seconds < 0) return false;
    } catch (const std::exception&) {
        return false;
    }
    out.file = text.substr(colon + 1);
    return true;
}

}  // namespace

std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    RunOptions o;
    CLI::App app{"Brochette: run with a skewer, collect the order, feed the head."};
    std::string until;
    std::vector<std::string> shots;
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
    app.add_option("--seconds", o.seconds, "game seconds to run headless (default 60)")->check(CLI::PositiveNumber);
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
    if (o.bench) o.autoplay = true;
    if (until == "started") o.until = UntilEvent::Started;
    else if (until == "completed") o.until = UntilEvent::Completed;
    else if (until == "failed") o.until = UntilEvent::Failed;
    for (const std::string& s : shots) {
        Screenshot shot;
        if (!ParseScreenshot(s, shot)) {
            std::fprintf(stderr, "brochette: --screenshot wants SECONDS:FILE.png, not \"%s\"\n", s.c_str());
            exitCode = kExitBadArgument;
            return std::nullopt;
        }
        o.screenshots.push_back(shot);
    }
    if (!o.scriptFile.empty() && !std::filesystem::is_regular_file(o.scriptFile)) {
        std::fprintf(stderr, "brochette: the script %s cannot be read\n", o.scriptFile.c_str());
        exitCode = kExitBadArgument;
        return std::nullopt;
    }
    if (o.demo) o.headless = true;
    return o;
}
