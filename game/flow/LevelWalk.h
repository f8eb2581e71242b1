// The walk through the level objects: once the last is done it repeats from this level index, so
// a scene needs more level objects than this. The generator and the checker hold the scene to it.
#pragma once

inline constexpr int kFirstRepeatedLevel = 2;
