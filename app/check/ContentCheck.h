// ContentCheck: loads a scene in the game's engine and checks it against every rule of Rules.h.
#pragma once

#include "app/check/Finding.h"
#include "engine/core/ContentFile.h"

#include <filesystem>
#include <string>

namespace check {

struct CheckOptions {
    /// The content folder: the scene's assets and templates.
    std::filesystem::path contentDir = engine::BuiltInContentDir();
    /// The scene file, relative to contentDir or absolute.
    std::filesystem::path scene = "scenes/main.json";
};

struct CheckReport {
    Findings findings;
    /// What was checked and how much broke, beginning with the number of levels: "20 levels, ...".
    std::string summary;
    int levels = 0;

    bool passed() const { return findings.empty(); }
};

/// Loads the scene in a fresh game engine with a temporary data folder (so no stored progress
/// applies), runs every rule and returns the findings. Nothing is written to the content folder.
CheckReport CheckContent(const CheckOptions& options = {});

}  // namespace check
