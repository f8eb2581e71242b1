// A small scene in the game's look, written as content files (materials and a scene file) into
// a folder and loaded the way the game loads its own: a warm sky, a track with walls, bitten
// and whole ingredients, a knife, height fog below the track, a burst of particles and a
// "LEVEL 1" label over it all.
#pragma once

#include "engine/core/Engine.h"

#include <filesystem>

namespace render_testing {

/// Writes the demo's files into `contentDir`; the scene file is "demo_scene.json".
void WriteDemoContent(const std::filesystem::path& contentDir);
/// Registers the types the demo names and loads it into `engine` (whose content folder holds
/// the files); false when the scene cannot be loaded.
bool LoadDemoScene(engine::Engine& engine);

}  // namespace render_testing
