// The command line of the game executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The game-manager event a headless run can stop at.
enum class UntilEvent { Started, Completed, Failed };

struct Screenshot {
    double seconds = 0;
    std::filesystem::path file;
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
    /// Levels to play before the run ends; unset: one with --autoplay headless, no limit in the window.
    std::optional<int> levels;
    /// Every input of the run is written here, in the script format (--replay plays it back).
    std::filesystem::path recordFile;
    /// Measures the run and prints the figures at its end (see BenchReport).
    bool bench = false;
    std::optional<UntilEvent> until;
    std::vector<Screenshot> screenshots;
};

/// Exit codes of the executable.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadArgument = 2,
    kExitEventNotReached = 3,
    kExitSceneNotLoaded = 4,
    kExitOutputNotWritten = 5,
};

/// Reads the command line; on a bad argument prints a one-line error and returns nothing.
/// Sets `exitCode` to 0 when the program should stop at once (for --help).
std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode);
