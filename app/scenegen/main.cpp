// brochette-scenegen: writes the scene content of the game.
//
//   brochette-scenegen [FOLDER]     (FOLDER defaults to the repository's content/)
//
// Everything it writes is made from the level files of app/scenegen/levels (read and checked
// first: a bad one is reported, and nothing is written) and from fixed data, so two runs write
// identical files:
//   scenes/main.json                      the build's one scene (scene number 0)
//   prefabs/...                           ingredient, hazard and character templates
//   Resources/Confettis/*.json            the confetti templates, loaded by name at run time
//   materials/*.json, meshes/...          the shared materials and the ingredients' meshes
//   animation/*.json                      animator controllers of the heads and the hazards
//   sprites/...                           the UI pictures, drawn by the rasteriser
//   fonts/DejaVuSans-Bold.ttf             the interface's type, copied from the system's fonts
// The sound clips of content/sounds/ are made by brochette-sounds; the scene names them by path.

#include "app/scenegen/Generate.h"
#include "app/scenegen/LevelFiles.h"

#include <fmt/format.h>

#include <string_view>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        fmt::print("usage: brochette-scenegen [FOLDER]\n"
                   "Writes the scene content of the game into FOLDER (default: {}),\n"
                   "with the levels of the level files in {}.\n",
                   BROCHETTE_CONTENT_DIR, scenegen::BuiltInLevelsDir().string());
        return argc > 2 ? 2 : 0;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(BROCHETTE_CONTENT_DIR);
    const scenegen::GenerationResult result = scenegen::GenerateContent(folder, scenegen::BuiltInLevelsDir());
    for (const std::string& problem : result.problems) fmt::print(stderr, "brochette-scenegen: {}\n", problem);
    fmt::print("brochette-scenegen: {} files written to {}, {} problems\n", result.written.size(), folder.string(),
               result.problems.size());
    return result.problems.empty() ? 0 : 1;
}
