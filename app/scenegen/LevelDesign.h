// LevelDesign: a level of the game as the generator sees it. A level is its order and a list of
// track sections laid end to end along +z from the runner's start; each section has a floor (the
// full width, a narrow lane that shifts sideways, or a rolling grill) and items placed relative to
// its start: lines and rows of ingredients, holes, knives, spatulas, gas stoves and forks. The
// designs are read from the level files (LevelFiles); LevelLayout turns one into scene objects and
// LevelCheck checks that it can be won.
#pragma once

#include "app/scenegen/Ingredients.h"

#include <vector>

namespace scenegen {

/// The track's half width: the runner steers between x = -3 and x = +3.
inline constexpr float TRACK_HALF_WIDTH = 3.0f;

enum class Floor {
    /// Boards across the whole width.
    Full,
    /// A narrow lane whose centre moves from `laneFrom` to `laneTo`; the rest is a drop.
    Lane,
    /// A grill: its entry swings the skewer sideways for a moment and spins it; its far end
    /// sets it straight again. So its row of ingredients lies just past the entry (2.5 past it), where
    /// the sideways skewer sweeps it.
    Rolling,
};

/// Which half of the track a knife covers, or which side a fork stands on.
enum class Side { Left, Right };

enum class ItemType { Ingredients, Hole, Knife, Spatula, Stove, Fork };

/// One thing on a section; z is measured from the section's start.
struct Item {
    ItemType type = ItemType::Ingredients;
    float z = 0;
    float x = 0;
    // Ingredients: `count` of `kind` from (x, z) to (xEnd, zEnd), evenly spaced.
    Kind kind = Kind::Tomato;
    int count = 1;
    float xEnd = 0;
    float zEnd = 0;
    // Holes: the x range and the length along z.
    float xTo = 0;
    float length = 0;
    // Knives and forks.
    Side side = Side::Left;

    friend bool operator==(const Item&, const Item&) = default;
};

struct Section {
    Floor floor = Floor::Full;
    float length = 10;
    float laneFrom = 0;
    float laneTo = 0;
    float laneWidth = 3.6f;
    std::vector<Item> items;

    friend bool operator==(const Section&, const Section&) = default;
};

struct OrderLine {
    Kind kind;
    int count;

    friend bool operator==(const OrderLine&, const OrderLine&) = default;
};

struct LevelDesign {
    std::vector<OrderLine> order;
    std::vector<Section> sections;

    friend bool operator==(const LevelDesign&, const LevelDesign&) = default;
};

/// Kinds on hand from the first level on.
const std::vector<Kind>& StarterKinds();
/// The kind that completing level index i unlocks, for i = 0..6 (the unlock panel's levels).
const std::vector<Kind>& UnlockOrder();
/// Kinds a level index may place: the starters and everything unlocked before it.
std::vector<Kind> KindsOnHand(int levelIndex);

}  // namespace scenegen
