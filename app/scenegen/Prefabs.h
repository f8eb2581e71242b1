// Prefabs: the template files the scene instances: one per ingredient kind, one per hazard (knife,
// spatula, gas stove, fork), and the three confetti templates of the resource folder. Each
// template's root carries the component the game looks for; its effects, blade or snatch point
// are children that the root's fields name by id inside the same file.
#pragma once

#include "app/scenegen/Ingredients.h"

#include <string>
#include <utility>
#include <vector>

namespace scenegen {

/// "prefabs/ingredients/<file>.json".
std::string IngredientPrefabPath(Kind kind);

namespace prefab {
inline constexpr const char* KNIFE = "prefabs/hazards/knife.json";
inline constexpr const char* SPATULA = "prefabs/hazards/spatula.json";
inline constexpr const char* GAS_STOVE = "prefabs/hazards/gas_stove.json";
inline constexpr const char* FORK = "prefabs/hazards/fork.json";
}  // namespace prefab

/// The game's ObstacleType numbers.
enum class Obstacle : int { Knife = 0, Fork = 1, GasStove = 2, Spatula = 3 };

/// Geometry the level layout relies on, in world units.
namespace hazard {
/// A knife blade's length across the track; the blade covers half the track's width.
inline constexpr float KNIFE_REACH = 3.0f;
/// The gas stove's burner, across and along the track.
inline constexpr float STOVE_WIDTH = 2.4f;
inline constexpr float STOVE_DEPTH = 1.8f;
/// The spatula's paddle, across and along the track.
inline constexpr float SPATULA_WIDTH = 1.8f;
inline constexpr float SPATULA_DEPTH = 1.4f;
/// A blade is heard at its full volume within this distance of the camera (which follows the
/// runner about 15 units behind and above), fading to silence at the second: it is heard as the
/// runner nears it, not from the other end of the track.
inline constexpr float HEARD_IN_FULL = 16.0f;
inline constexpr float HEARD_UP_TO = 45.0f;
/// A snatched ingredient takes this local scale on the fork (the game's number), so the fork is
/// scaled by its inverse to keep the ingredient at its own size.
inline constexpr float FORK_SCALE = 1.0f / 0.3303039f;
/// The fork's tines, from the base where the object's origin is.
inline constexpr float FORK_TINES = 1.2f;
/// The fork's handle, behind the base.
inline constexpr float FORK_HANDLE = 2.4f;
}  // namespace hazard

/// Every template file: path and contents (the ingredient meshes included).
std::vector<std::pair<std::string, Json>> PrefabFiles();

/// The animator controllers of the hazards: path and contents.
std::vector<std::pair<std::string, Json>> HazardControllers();

}  // namespace scenegen
