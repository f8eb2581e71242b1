// Kitchen: the meshes of the setting around the track: wooden boards, the grill of the rolling
// sections, tiled counters along both sides, the tiled wall behind them, things standing on the
// counters, the finish line's checks and arch, and the table where the head eats. They share the
// environment material; most come in fixed sizes so that repeats draw in one batch. Each is a
// mesh file of its own (the functions give its path), so the scene names it instead of
// repeating its description for every piece.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <string>
#include <utility>
#include <vector>

namespace scenegen::kitchen {

/// Boards across the whole track, TILE long; `shifted` swaps the two wood tones.
inline constexpr float TILE = 4.0f;
inline constexpr float FLOOR_THICKNESS = 0.5f;
std::string BoardTile(bool shifted);
/// A unit box of one wood tone, scaled into floor pieces beside holes and along lanes.
std::string BoardPiece(bool shifted);
std::string GrillTile();

/// A counter section SEGMENT long, its track side at local x = -COUNTER_DEPTH / 2.
inline constexpr float SEGMENT = 12.0f;
inline constexpr float COUNTER_DEPTH = 1.4f;
inline constexpr float COUNTER_TOP = 0.8f;
std::string Counter();
/// The tiled wall behind the counters, SEGMENT long.
std::string Backsplash();
/// Things on the counters: plates, bottles, jars, pots, mugs, a fruit bowl, shakers, a rolling pin.
const std::vector<std::string>& Props();

/// Red and white stripes warning of a hazard, `width` across.
std::string WarningStripes(float width);
/// Black and white checks across the track at the finish.
std::string FinishChecks();
/// The finish arch: two posts and a checked banner.
std::string FinishArch();
/// A unit box of the table's top, scaled to the finish area.
std::string TableTop();
/// A unit box of the dark pit under the track, where holes and lane edges drop to.
std::string Pit();
/// The big plate the head sits behind.
std::string Plate();

/// Every kitchen mesh file: path and description.
std::vector<std::pair<std::string, Json>> MeshFiles();

}  // namespace scenegen::kitchen
