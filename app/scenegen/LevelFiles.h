// LevelFiles: the level designs read from their files, one JSON file a level (level01.json,
// level02.json, ... in app/scenegen/levels), with every field named:
//
//   {"about": "what the level is for",
//    "order": [{"kind": "Tomato", "count": 3}],
//    "sections": [{"floor": "Full", "length": 18, "items": [{"kind": "Tomato", "x": 0, "z": 3, "count": 4}]},
//                 {"floor": "Lane", "length": 24, "x": 0, "toX": 1.5, "width": 3.2},
//                 {"floor": "Rolling", "length": 12}]}
//
// A section's items, by kind, with z measured from the section's start:
//   an ingredient kind   x, z, count; spacing (along z, default 2; 0 lays them across), toX (the
//                        last one's x, default x)
//   "Hole"               x, toX (its sides), z, length
//   "Knife", "Fork"      z, side ("Left" or "Right": the half a knife covers, the side a fork stands on)
//   "Spatula", "Stove"   z, x
// A lane's centre moves from x to toX; its width defaults to 3.6.
//
// A file that breaks the format gives one line for each bad field, naming the file, the level and
// the place ("level07.json: level 7: sections[2].items[3].x: expected a number, got \"abc\"").
#pragma once

#include "app/scenegen/LevelDesign.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenegen {

/// The source tree's folder of level files: the generator's input.
std::filesystem::path BuiltInLevelsDir();

struct LevelsRead {
    /// Level index 0 first; empty when a file has a problem.
    std::vector<LevelDesign> levels;
    /// The file each level was read from, beside it, to name in the lines of its problems.
    std::vector<std::string> files;
    /// One line per problem; empty when every file was read.
    std::vector<std::string> problems;
};

/// Reads every level file of `folder`. The files are numbered from 1 without a gap, and the
/// folder holds nothing else.
LevelsRead ReadLevelFolder(const std::filesystem::path& folder);

/// Reads the text of one level file; `file` and `number` name it in the problems, which are
/// added to `problems`. Empty when the text has a problem.
std::optional<LevelDesign> ParseLevel(std::string_view text, const std::string& file, int number,
                                      std::vector<std::string>& problems);

/// "level07.json" for level 7.
std::string LevelFileName(int number);

}  // namespace scenegen
