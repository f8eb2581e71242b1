// The text files that runs of the game write (traces, recordings, settings, logs), for comparing.
#pragma once

#include <filesystem>
#include <string>

namespace brochette_test {

/// The whole file, or nothing when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace brochette_test
