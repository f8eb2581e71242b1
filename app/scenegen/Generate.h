// Generate: writes every generated file of the content folder, after checking the level table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scenegen {

struct GenerationResult {
    /// Paths written, relative to the content folder, in writing order.
    std::vector<std::string> written;
    /// Rules a level breaks and files that could not be written; empty when all is well.
    std::vector<std::string> problems;
};

/// Writes the scene, templates, materials, meshes, controllers, pictures and font into
/// `contentDir`. A level table that breaks a rule is reported and nothing is written.
GenerationResult GenerateContent(const std::filesystem::path& contentDir);

}  // namespace scenegen
