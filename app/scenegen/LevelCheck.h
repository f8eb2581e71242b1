// LevelCheck: the rules every level design keeps, checked before anything is written: the order
// can be filled with what the level places, only ingredients already unlocked appear, what a level
// unlocks is in the next level's order, the first
// two levels are gentle and hazards come from the third on, rolling sections are long enough for
// the game to tell their entry from their exit, forks see the runner and nothing else, and a
// runner steering no faster than a person can gets from the start to the finish without falling.
#pragma once

#include "app/scenegen/LevelDesign.h"
#include "app/scenegen/LevelFiles.h"

#include <string>
#include <vector>

namespace scenegen {

/// The problems of the design at `index`; empty when it keeps every rule.
std::vector<std::string> CheckLevel(const LevelDesign& level, int index);
/// The problems of every level read (index 0 first), each line led by the level's file as the
/// lines of a bad field are, and of the levels as a whole.
std::vector<std::string> CheckLevelTable(const LevelsRead& read);

/// How much of the steering a player is assumed to use when the checks look for a way through.
inline constexpr float STEERING_SHARE = 0.7f;
/// Levels (by index) before this one hold no hazard, hole or lane.
inline constexpr int FIRST_HAZARD_LEVEL = 2;
/// Levels (by index) before this one keep hazards away from the ingredients the order wants.
inline constexpr int FIRST_CROWDED_LEVEL = 5;

/// The x range a runner's centre can reach at the finish line, or empty when it cannot get there.
std::vector<std::pair<float, float>> ReachableAtFinish(const LevelDesign& level);

/// One way from the start to the finish that touches no drop: the runner's x at every
/// PATH_STEP of z from 0, keeping to the middle of the open track where it can. Empty when
/// there is none.
inline constexpr float PATH_STEP = 0.25f;
std::vector<float> WinningPath(const LevelDesign& level);

}  // namespace scenegen
