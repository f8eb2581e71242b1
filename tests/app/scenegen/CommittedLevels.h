// CommittedLevels: the level designs of the source tree's level files, read once for the tests
// that check and play them (empty when a file has a problem, which LevelFilesTest reports).
#pragma once

#include "app/scenegen/LevelDesign.h"

#include <vector>

namespace scenegen_test {

const std::vector<scenegen::LevelDesign>& CommittedLevels();

}  // namespace scenegen_test
