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
    double seconds = 60;
    std::optional<UntilEvent> until;
    std::vector<Screenshot> screenshots;
};

/// Exit codes of the executable.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadArgument = 2,
    kExitEventNotReached = 3,
    kExitSceneNotLoaded = 4,
};

/// Reads the command line; on a bad argument prints a one-line error and returns nothing.
/// Sets `exitCode` to 0 when the program should stop at once (for --help).
std::optional<RunOptions> ParseOptions(int argc, char** argv, int& exitCode);
