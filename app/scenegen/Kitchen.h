// Kitchen: the meshes of the setting around the track: the floor tiles, the grill of the rolling
// sections, tiled counters along both sides, the tiled wall behind them, things standing on the
// counters, the warnings at hazards and holes, the finish line's checks and arch, and the table
// where the head eats. They share the environment material; most come in fixed sizes so that
// repeats draw in one batch. Each is a mesh file of its own (the functions give its path), so
// the scene names it instead of repeating its description for every piece. Levels come in groups
// of five, each in a kitchen of its own: its floor's pattern and colours, its counters, its wall
// and its sky (KitchenLook); the props, hazards and finish are the same everywhere.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <string>
#include <utility>
#include <vector>

namespace scenegen::kitchen {

/// How a kitchen's floor is laid.
enum class FloorPattern {
    /// Boards along the track.
    Boards,
    /// Planks across the track.
    Planks,
    /// Square tiles in two tones.
    Checks,
    /// Large stone slabs.
    Slabs,
};

/// One group of levels' kitchen. The floor stays darker than the ingredients, so they stand out.
struct KitchenLook {
    std::string name;
    FloorPattern pattern;
    Rgba floorLight, floorDark, floorBed;
    Rgba counter, counterEdge, counterJoints;
    Rgba wall, wallLines, shelf;
    /// The sky: the cameras' background and the fog's colour.
    Rgba sky;
    Rgba ambient;
};

/// Levels share a kitchen this many at a time.
inline constexpr int LEVELS_PER_LOOK = 5;
const std::vector<KitchenLook>& Looks();
/// The kitchen of level index `level`; after the last group the looks begin again.
const KitchenLook& LookOf(int level);

/// The floor across the whole track, TILE long; `shifted` swaps the two tones.
inline constexpr float TILE = 4.0f;
inline constexpr float FLOOR_THICKNESS = 0.5f;
std::string FloorTile(const KitchenLook& look, bool shifted);
/// A unit box of one floor tone, scaled into floor pieces beside holes and along lanes.
std::string FloorPiece(const KitchenLook& look, bool shifted);
std::string GrillTile();

/// A counter section SEGMENT long, its track side at local x = -COUNTER_DEPTH / 2.
inline constexpr float SEGMENT = 12.0f;
inline constexpr float COUNTER_DEPTH = 1.4f;
inline constexpr float COUNTER_TOP = 0.8f;
std::string Counter(const KitchenLook& look);
/// The tiled wall behind the counters, SEGMENT long.
std::string Backsplash(const KitchenLook& look);
/// Things on the counters: plates, bottles, jars, pots, mugs, a fruit bowl, shakers, a rolling pin.
const std::vector<std::string>& Props();

/// Red and white stripes warning of a hazard, `width` across.
std::string WarningStripes(float width);
/// A unit box of the bright edge along a floor piece where it ends over a drop.
std::string HoleEdge();
/// One red and one white stripe, HOLE_STRIPE_WIDTH across, laid in a row before a hole.
inline constexpr float HOLE_STRIPE_WIDTH = 0.6f;
std::string HoleStripe();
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
