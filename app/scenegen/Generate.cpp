/*
 * Turns a folder of level files into the complete content folder. Levels are read and checked
 * first, and any problem ends the run before the writer exists. After that, each file is attempted
 * in a fixed order, which is also the order of the reported paths.
 */
#include "app/scenegen/Generate.h"

#include "app/scenegen/Characters.h"
#include "app/scenegen/ContentWriter.h"
#include "app/scenegen/Interface.h"
#include "app/scenegen/Kitchen.h"
#include "app/scenegen/LevelCheck.h"
#include "app/scenegen/LevelFiles.h"
#include "app/scenegen/MainScene.h"
#include "app/scenegen/Materials.h"
#include "app/scenegen/Pictures.h"
#include "app/scenegen/Prefabs.h"

namespace scenegen {

GenerationResult GenerateContent(const std::filesystem::path& contentDir, const std::filesystem::path& levelsDir) {
    GenerationResult result;
    const LevelsRead levels = ReadLevelFolder(levelsDir);
    // The table check runs only on levels that were read without problems.
    result.problems = levels.problems.empty() ? CheckLevelTable(levels) : levels.problems;
    if (!result.problems.empty()) return result;

    ContentWriter out(contentDir);
    // Return values are ignored because the writer records each failure itself. One failed file
    // does not stop the rest, so a result can hold both written paths and problems.
    for (const auto& [path, data] : MaterialFiles()) out.WriteJson(path, data);
    for (const auto& [path, data] : kitchen::MeshFiles()) out.WriteJson(path, data);
    for (const auto& [path, data] : PrefabFiles()) out.WriteJson(path, data);
    for (const auto& [path, data] : HazardControllers()) out.WriteJson(path, data);
    out.WriteJson(HEAD_CONTROLLER, HeadController());
    for (const Picture& p : IngredientPictures()) out.WritePng(p.path, p.width, p.height, p.rgba);
    for (const Picture& p : InterfacePictures()) out.WritePng(p.path, p.width, p.height, p.rgba);
    out.CopyFile(BROCHETTE_SCENEGEN_FONT, FONT);
    out.WriteJson(MAIN_SCENE, MainSceneFile(levels.levels));

    result.written = out.written();
    result.problems = out.errors();
    return result;
}

}  // namespace scenegen
