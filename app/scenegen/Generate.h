// Generate: writes every generated file of the content folder, after reading and checking the
// level files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scenegen {

struct GenerationResult {
    /// Paths written, relative to the content folder, in writing order.
    std::vector<std::string> written;
    /// Bad fields of the level files, rules a level breaks and files that could not be written;
    /// empty when all is well.
    std::vector<std::string> problems;
};

/// Writes the scene, templates, materials, meshes, controllers, pictures and font into
/// `contentDir`, with the levels of the level files in `levelsDir`. A level file that cannot be
/// read or a level that breaks a rule is reported and nothing is written.
GenerationResult GenerateContent(const std::filesystem::path& contentDir, const std::filesystem::path& levelsDir);

}  // namespace scenegen
