// LevelTable: the levels of the game as data. A level is its order and a list of track sections
// laid end to end along +z from the runner's start; each section has a floor (the full width, a
// narrow lane that shifts sideways, or a rolling grill) and items placed relative to its start:
// lines and rows of ingredients, holes, knives, spatulas, gas stoves and forks. LevelLayout turns
// a design into scene objects and checks that it can be won.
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
    /// sets it straight again.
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
};

struct Section {
    Floor floor = Floor::Full;
    float length = 10;
    float laneFrom = 0;
    float laneTo = 0;
    float laneWidth = 3.6f;
    std::vector<Item> items;
};

struct OrderLine {
    Kind kind;
    int count;
};

struct LevelDesign {
    std::vector<OrderLine> order;
    std::vector<Section> sections;
};

// ---- building blocks of the table ---------------------------------------------------------------

Section Run(float length, std::vector<Item> items = {});
Section Lane(float length, float from, float to, std::vector<Item> items = {}, float width = 3.6f);
Section Rolling(float length, std::vector<Item> items = {});

/// `count` ingredients along z from (x, z), `spacing` apart, drifting to `xEnd` at the last one.
Item Line(Kind kind, float x, float z, int count, float spacing = 2.0f);
Item Line(Kind kind, float x, float z, int count, float spacing, float xEnd);
/// `count` ingredients across the track at z, from x to xEnd.
Item Row(Kind kind, float z, float x, float xEnd, int count);
/// A drop through the floor between x and xTo, `length` long from z.
Item Hole(float z, float x, float xTo, float length);
Item Knife(float z, Side half);
Item Spatula(float z, float x);
Item Stove(float z, float x);
Item Fork(float z, Side side);

/// The table: level index 0 first.
const std::vector<LevelDesign>& LevelTable();

/// Kinds on hand from the first level on.
const std::vector<Kind>& StarterKinds();
/// The kind that completing level index i unlocks, for i = 0..6 (the unlock panel's levels).
const std::vector<Kind>& UnlockOrder();
/// Kinds a level index may place: the starters and everything unlocked before it.
std::vector<Kind> KindsOnHand(int levelIndex);

}  // namespace scenegen
