// ContentFile: reading a file of the content folder whole. Only regular files of a bounded size
// are read, so that a folder, a device or a pipe named by the content is reported instead of
// hanging or exhausting memory; nothing throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// The source tree's content folder, where the game looks when it is given no other.
std::filesystem::path BuiltInContentDir();

/// Larger files are refused; the biggest asset of the game is a few megabytes.
constexpr std::uintmax_t MAX_CONTENT_FILE_BYTES = 64u << 20;

/// Why `file` cannot be read as content ("does not exist", "is not a regular file", ...), or
/// empty when it can be.
std::string ContentFileProblem(const std::filesystem::path& file);

/// Reads the whole of `file` into `bytes`; false with `why` set when it cannot be read.
bool ReadContentFile(const std::filesystem::path& file, std::string& bytes, std::string& why);

}  // namespace engine
