// The command line of the game executable.
#pragma once

#include "AutoplaySkill.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The game-manager event a headless run can stop at.
enum class UntilEvent { Started, Completed, Failed };

struct Screenshot {
    double seconds = 0;
    std::filesystem::path file;
    bool operator==(const Screenshot&) const = default;
};

/// A picture's or a window's size in pixels.
struct PixelSize {
    int width = 1080, height = 1920;
    bool operator==(const PixelSize&) const = default;
};

/// Margins in pixels that a phone's notch, rounded corners and system bars cover.
struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
};

struct RunOptions {
    bool headless = false;
    /// Headless only: the built-in script that taps to start, with the log printed.
    bool demo = false;
    std::filesystem::path dataDir;
    std::filesystem::path logFile;
    std::filesystem::path scriptFile;
    std::filesystem::path traceFile;
    std::filesystem::path contentDir;
    /// Game seconds to run; without --seconds 60, or no limit when levels are counted.
    double seconds = 60;
    bool secondsGiven = false;
    /// The automatic player plays (see Autoplayer).
    bool autoplay = false;
    /// How well the automatic player plays (--reaction, --steering); the default is its best.
    AutoplaySkill skill;
    /// Levels to play before the run ends; unset: one with --autoplay headless, no limit in the window.
    std::optional<int> levels;
    /// Every input of the run is written here, in the script format (--replay plays it back).
    std::filesystem::path recordFile;
    /// Measures the run and prints the figures at its end (see BenchReport).
    bool bench = false;
    std::optional<UntilEvent> until;
    std::vector<Screenshot> screenshots;
    /// Headless: the size of the pictures; in a window: the window's first size. Unset: the
    /// 1080 x 1920 pictures, and the window's own default size.
    std::optional<PixelSize> size;
    /// Stand for a phone's notch and system bars on a surface that reports none.
    Insets safeInsets;
    bool operator==(const RunOptions&) const = default;
};

/// Exit codes of the executable.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadArgument = 2,
    kExitEventNotReached = 3,
    kExitSceneNotLoaded = 4,
    kExitOutputNotWritten = 5,
};

/// What a command line asks for: a run, or a stop at once with a text for the player.
struct ParsedOptions {
    /// Set when the game should run; then `exitCode` is kExitOk and `message` is empty.
    std::optional<RunOptions> run;
    /// kExitOk with the usage in `message` for --help; kExitBadArgument with a one-line error.
    int exitCode = kExitOk;
    std::string message;
};

/// Reads the arguments that follow the program's name (or that a web page makes of its query,
/// see ArgumentsFromQuery). Nothing is printed; a script named by --script or --replay must exist.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

/// Reads the program's arguments (ProgramArguments); when the program should stop at once prints
/// the usage (stdout) or the one-line error (stderr), sets `exitCode` and returns nothing.
std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, int& exitCode);
