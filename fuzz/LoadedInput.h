// The loader fuzz targets' shared half: the game's own content folder with one file standing for
// the fuzzer's input, loaded into a fresh headless game engine the way the game loads its scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Where an input goes and what loads it.
struct InputKind {
    /// The file the input is written to, relative to the content folder.
    std::string path;
    /// The scene file that uses the input; empty when the input is the scene itself.
    std::string scene;
    /// Frames stepped after the load (at 1/30 s), so that what the first steps read is read too.
    int frames = 5;
};

/// Writes the input where `kind` says, loads the scene in a fresh game engine and steps it.
/// A process fuzzes one kind: the first call decides the folder's harness scene.
void LoadInput(const InputKind& kind, const uint8_t* data, size_t size);

}  // namespace fuzz
