// Runs the built game executable (BROCHETTE_BIN_DIR/brochette) as a separate process, as a player
// or a script on the command line would.
#pragma once

#include <filesystem>
#include <string>

namespace brochette_test {

struct ProcessResult {
    int exitCode = -1;
    /// Standard output and standard error together.
    std::string output;
};

/// Runs the game with `arguments` and waits for it to end.
ProcessResult RunGame(const std::string& arguments);

/// The whole file, or nothing when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace brochette_test
