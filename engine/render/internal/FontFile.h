// FontFile: a check of a TrueType file's structure before stb_truetype reads it. The decoder
// trusts every offset in the file, so a cut or damaged font would make it read past the end.
#pragma once

#include <string>
#include <vector>

namespace engine::internal {

/// Why `bytes` is not a TrueType font whose tables lie inside the file, or empty when it is.
std::string FontFileProblem(const std::vector<unsigned char>& bytes);

}  // namespace engine::internal
