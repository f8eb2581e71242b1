/*
 * Reads the built-in level folder once, on the first call, and hands out that same list.
 */
#include "CommittedLevels.h"

#include "app/scenegen/LevelFiles.h"

namespace scenegen_test {

const std::vector<scenegen::LevelDesign>& CommittedLevels() {
    static const std::vector<scenegen::LevelDesign> levels = scenegen::ReadLevelFolder(scenegen::BuiltInLevelsDir()).levels;
    return levels;
}

}  // namespace scenegen_test
