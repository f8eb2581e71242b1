/*
 * Supplies the designs of the twenty levels as plain data, along with the rule for which
 * ingredient kinds are on hand at a given level. Small builder functions each fill a Section or an
 * Item, and the table nests their results, so a level reads as a list of track sections with the
 * things that stand on them. The table and the two kind lists are built on first use and then
 * shared by reference. KindsOnHand joins those two lists into a fresh vector for its caller.
 * Nothing here compares the table with the unlock order, so a change to either has to be matched
 * by hand.
 */
#include "app/scenegen/LevelTable.h"

namespace scenegen {

// ---- building blocks ----------------------------------------------------------------------------

Section Run(float length, std::vector<Item> items) { return {Floor::Full, length, 0, 0, 3.6f, std::move(items)}; }

// The braces fill Section by position, so the order floor, length, from, to, width, items must
// match the struct, although this function takes the width last. Full and Rolling sections pass 0
// for both sideways positions and a fixed 3.6 width; only a lane chooses its own. Where the table
// puts one lane directly after another, the second starts at the x where the first ended: in level
// 15 the lanes go 0 to 1.3, 1.3 to -1.3, then -1.3 to 0. Changing one end means changing its
// neighbour too.
Section Lane(float length, float from, float to, std::vector<Item> items, float width) {
    return {Floor::Lane, length, from, to, width, std::move(items)};
}

// Differs from a full section only in the floor type. The table gives each of these a length of 12
// and a single Row of ingredients at GRILL_ROW.
Section Rolling(float length, std::vector<Item> items) { return {Floor::Rolling, length, 0, 0, 3.6f, std::move(items)}; }

// A straight line is a slanted one whose end x equals its start x. Calls with four arguments take
// their spacing from the default in the function's declaration, so changing that default moves
// ingredients in nearly every level.
Item Line(Kind kind, float x, float z, int count, float spacing) { return Line(kind, x, z, count, spacing, x); }

// Describes the ingredients by their two end points and a count; no single positions are worked
// out here. This sets x, z, xEnd and zEnd together, because a slanted line needs both ends.
Item Line(Kind kind, float x, float z, int count, float spacing, float xEnd) {
    Item i;
    i.type = ItemType::Ingredients;
    i.kind = kind;
    i.x = x;
    i.z = z;
    i.count = count;
    i.xEnd = xEnd;
    // There is one gap fewer than there are ingredients, so the spacing is multiplied by count -
    // 1. Line(K::Tomato, -1.5, 2, 4, 2.5f, 1.5f) has three gaps and ends at z 2 + 2.5 * 3 = 9.5,
    // while x goes from -1.5 to 1.5. With a count of 1 the end z equals the start z. The count has
    // to be at least 1, since 0 would put the end before the start.
    i.zEnd = z + spacing * float(count - 1);
    return i;
}

// Lays ingredients across the track instead of along it: both ends share one z and only x changes.
// Here z comes before x, the reverse of Line, and as both are floats the compiler accepts them
// swapped without complaint.
Item Row(Kind kind, float z, float x, float xEnd, int count) {
    // A spacing of 0 keeps the end at the same z whatever the count, so the row is spread by x and
    // xEnd alone.
    Item i = Line(kind, x, z, count, 0, xEnd);
    i.zEnd = z;
    return i;
}

Item Hole(float z, float x, float xTo, float length) {
    Item i;
    i.type = ItemType::Hole;
    i.z = z;
    i.x = x;
    i.xTo = xTo;
    i.length = length;
    return i;
}

// A knife is placed by a half of the track, not by an x, so x keeps whatever Item starts with.
// Code that reads an Item must look at its type before it trusts x or side.
Item Knife(float z, Side half) {
    Item i;
    i.type = ItemType::Knife;
    i.z = z;
    i.side = half;
    return i;
}

// Takes z first and x second, unlike Line. An x of 0 puts it in the middle, as in levels 8, 15 and
// 18, and the table puts other spatulas to one side with ingredients on the other.
Item Spatula(float z, float x) {
    Item i;
    i.type = ItemType::Spatula;
    i.z = z;
    i.x = x;
    return i;
}

// Fills the same two fields as a spatula, so the type alone tells the two apart. Several stoves
// may share one z: level 11 has a pair at z 6, at x -1.4 and 1.4, with the next tomatoes in the
// middle at z 10.
Item Stove(float z, float x) {
    Item i;
    i.type = ItemType::Stove;
    i.z = z;
    i.x = x;
    return i;
}

// Like a knife, a fork stores a side and no x; only the type differs.
Item Fork(float z, Side side) {
    Item i;
    i.type = ItemType::Fork;
    i.z = z;
    i.side = side;
    return i;
}

// ---- unlocks ------------------------------------------------------------------------------------

const std::vector<Kind>& StarterKinds() {
    // These six are on hand from the first level on. The list is a local static, so it is built on
    // the first call and the returned reference stays valid afterwards.
    static const std::vector<Kind> kinds = {Kind::Tomato, Kind::Cheese, Kind::Cucumber, Kind::Onion, Kind::Capsicum, Kind::Potato};
    return kinds;
}

const std::vector<Kind>& UnlockOrder() {
    // The order is the rule: the entry at position i becomes available at level index i + 1.
    // Levels 2 to 8 each order the kind that has just been unlocked, so swapping Paneer and Bacon
    // here would leave level 4 asking for a Paneer that is not yet on hand.
    static const std::vector<Kind> kinds = {Kind::CircleSausage, Kind::Meat, Kind::Paneer, Kind::Bacon,
                                            Kind::Cutlet, Kind::Pork, Kind::ShapeSausage};
    return kinds;
}

// The index counts from 0, one less than the level numbers in the table's comments. Index 0 gives
// the six starters, index 3 adds CircleSausage, Meat and Paneer, and from index 7 on all thirteen
// kinds are returned. A negative index gives the starters alone.
std::vector<Kind> KindsOnHand(int levelIndex) {
    // This is a copy, so the kinds added below do not end up in the shared starter list.
    std::vector<Kind> kinds = StarterKinds();
    const auto& unlocks = UnlockOrder();
    // The second test stops at the end of the unlock list, because there are more levels than
    // unlocks. The cast keeps the comparison between signed numbers.
    for (int i = 0; i < levelIndex && i < static_cast<int>(unlocks.size()); ++i) kinds.push_back(unlocks[static_cast<size_t>(i)]);
    return kinds;
}

// ---- the levels ---------------------------------------------------------------------------------

namespace {

using K = Kind;
/// A grill turns the skewer sideways only for a moment after its entry, so its row of
/// ingredients lies just past the entry, where the sideways skewer sweeps it.
constexpr float GRILL_ROW = 2.5f;
// Short names for the knife and fork entries below, which are the only ones in the table that take
// a side.
constexpr Side LEFT = Side::Left;
constexpr Side RIGHT = Side::Right;

// Each level is a pair of lists: the order, as kinds with the number wanted, then the sections in
// running order. An item's z starts again from 0 in each section, so a section can be moved
// without renumbering its items, but shortening it may leave some beyond its end. In level 17,
// Line(K::ShapeSausage, 0, 11, 3, 1.5f) already reaches z 14 in a section 14 long.
std::vector<LevelDesign> MakeTable() {
    // Every level opens with an empty Run(12) and closes with an empty Run(8). When removing
    // items, check the order too: the one Bacon of level 5 can only come from the three in its
    // grill row. Items on a lane have to follow its drift. Level 5's lane goes from 0 to 1.5 over
    // 24, which is 0.25 at z 4 and about 1.19 at z 19, and its onions go from 0.3 to 1.3 between
    // those points.
    return {
        // 1: a straight track and two kinds; nothing can go wrong.
        {{{K::Tomato, 3}},
         {Run(12), Run(18, {Line(K::Tomato, 0, 3, 4)}), Run(16, {Line(K::Cheese, -1.6, 2, 3), Line(K::Tomato, 1.6, 2, 3)}),
          Run(18, {Line(K::Tomato, -1.5, 2, 4, 2.5f, 1.5f)}), Run(14, {Line(K::Cheese, 0, 2, 3)}), Run(8)}},
        // 2: a rolling grill to sweep with the skewer held sideways.
        {{{K::Tomato, 3}, {K::Cucumber, 2}, {K::CircleSausage, 2}},
         {Run(12), Run(16, {Line(K::Cucumber, -1.5, 2, 3), Line(K::Tomato, 1.5, 2, 3)}), Run(6),
          Rolling(12, {Row(K::CircleSausage, GRILL_ROW, -2.4f, -0.6f, 3)}), Run(16, {Line(K::Tomato, 0, 3, 4)}),
          Run(16, {Line(K::Cucumber, 1.6f, 2, 3, 2.5f, -1.6f), Line(K::CircleSausage, -2.2f, 3, 2)}), Run(8)}},
        // 3: the first knife and the first stove, each beside the line that the order wants.
        {{{K::Cheese, 3}, {K::Onion, 2}, {K::Meat, 1}},
         {Run(12), Run(16, {Line(K::Cheese, -1.5, 2, 3), Line(K::Onion, 1.5, 2, 3)}),
          Run(14, {Knife(8, LEFT), Line(K::Cheese, 1.6f, 3, 3)}), Run(16, {Line(K::Meat, 0, 2, 3), Line(K::Onion, -2, 6, 2)}),
          Run(14, {Stove(7, -1.4f), Line(K::Cheese, 1.6f, 3, 3)}), Run(14, {Line(K::Onion, 0, 2, 3)}), Run(8)}},
        // 4: the first holes, one on each side, and a spatula.
        {{{K::Tomato, 4}, {K::Meat, 2}, {K::Paneer, 1}},
         {Run(12), Run(16, {Line(K::Tomato, 0, 2, 4)}), Run(16, {Hole(4, -3, -0.2f, 8), Line(K::Tomato, 1.7f, 3, 3)}),
          Run(14, {Line(K::Meat, -1.5, 2, 3), Line(K::Paneer, 1.5, 2, 3)}), Run(14, {Spatula(7, 1.4f), Line(K::Tomato, -1.6f, 3, 3)}),
          Run(16, {Hole(3, 0.2f, 3, 8), Line(K::Meat, -1.8f, 3, 3)}), Run(12, {Line(K::Tomato, 0, 2, 3)}), Run(8)}},
        // 5: a lane that drifts right, a knife, a grill and a stove.
        {{{K::Cucumber, 3}, {K::Paneer, 2}, {K::Bacon, 1}},
         {Run(12), Run(14, {Line(K::Cucumber, -1.5, 2, 3), Line(K::Paneer, 1.5, 2, 3)}),
          Lane(24, 0, 1.5f, {Line(K::Onion, 0.3f, 4, 4, 5, 1.3f)}, 3.2f), Run(12, {Knife(7, RIGHT), Line(K::Cucumber, -1.6f, 2, 3)}),
          Rolling(12, {Row(K::Bacon, GRILL_ROW, -2.5f, -0.5f, 3)}), Run(14, {Line(K::Paneer, 0, 2, 3), Line(K::Onion, -2, 2, 2)}),
          Run(14, {Stove(7, 1.3f), Line(K::Cucumber, -1.5, 3, 3)}), Run(8)}},
        // 6: the bistro opens with the first fork, and knives on both halves one after the other.
        {{{K::Meat, 3}, {K::Bacon, 2}, {K::Cutlet, 1}},
         {Run(12), Run(14, {Line(K::Meat, -1.5, 2, 3), Line(K::Bacon, 1.5, 2, 3)}), Run(14, {Fork(8, RIGHT)}),
          Run(16, {Line(K::Meat, 0, 2, 3), Line(K::Cutlet, -2, 2, 3)}), Run(16, {Knife(4, LEFT), Knife(12, RIGHT), Line(K::Bacon, 1.6f, 2, 1)}),
          Run(14, {Hole(3, -3, -0.4f, 8), Line(K::Meat, 1.5, 2, 3)}), Run(14, {Spatula(7, -1.3f), Line(K::Bacon, 1.6f, 3, 3)}), Run(8)}},
        // 7: a breather after the fork: a wide zigzag lane and a grill between stoves.
        {{{K::Cutlet, 2}, {K::Potato, 3}, {K::Pork, 1}},
         {Run(12), Run(14, {Line(K::Potato, -1.5, 2, 3), Line(K::Tomato, 1.5, 2, 3)}),
          Lane(16, -1.0f, 1.0f, {Line(K::Cutlet, -0.75f, 3, 3, 4, 0.5f)}, 3.9f), Lane(16, 1.0f, -1.0f, {Line(K::Potato, 0.75f, 3, 3, 4, -0.5f)}, 3.9f),
          Run(14, {Stove(5, -1.3f), Stove(5, 1.5f), Line(K::Tomato, 0, 9, 2)}), Rolling(12, {Row(K::Pork, GRILL_ROW, -2.4f, -0.4f, 3)}),
          Run(14, {Line(K::Cutlet, 0, 2, 3), Knife(10, LEFT)}), Run(14, {Fork(7, LEFT), Line(K::Potato, 1.4f, 11, 2)}), Run(8)}},
        // 8: two holes in a row that leave a path in the middle, a fork on each side, a last lane.
        {{{K::Pork, 3}, {K::Onion, 2}, {K::ShapeSausage, 1}},
         {Run(12), Run(14, {Line(K::Pork, 0, 2, 3), Line(K::Onion, -2, 2, 3)}),
          Run(20, {Hole(3, -3, -0.85f, 12), Hole(3, 0.85f, 3, 12), Line(K::Pork, 0, 4, 3, 3)}),
          Run(14, {Fork(5, RIGHT), Line(K::ShapeSausage, -1.8f, 8, 3)}), Run(14, {Spatula(4, 0), Line(K::Onion, -2, 8, 3)}),
          Run(14, {Fork(7, LEFT), Line(K::Pork, 1.6f, 11, 2)}), Run(14, {Knife(7, RIGHT), Line(K::Onion, -1.5, 2, 3)}),
          Lane(16, 0, -1.6f, {Line(K::Pork, -0.2f, 3, 3, 4, -1.3f)}, 2.9f), Run(8)}},
        // 9: a long lane across the track, then a gauntlet of spatulas.
        {{{K::ShapeSausage, 3}, {K::Cheese, 2}, {K::Capsicum, 2}},
         {Run(12), Run(14, {Row(K::ShapeSausage, 3, -2, 2, 3), Line(K::Cheese, 0, 7, 3)}),
          Lane(30, -1.4f, 1.4f, {Line(K::Capsicum, -1.1f, 4, 5, 5, 0.9f)}, 3.4f),
          Run(16, {Spatula(4, -1.4f), Spatula(11, 1.4f), Line(K::ShapeSausage, 1.5f, 2, 1), Line(K::Cheese, -1.5, 8, 2)}),
          Rolling(12, {Row(K::Capsicum, GRILL_ROW, -2.4f, -0.4f, 3)}), Run(14, {Knife(8, LEFT), Line(K::ShapeSausage, 1.5f, 2, 3)}),
          Run(14, {Line(K::Cheese, 0, 2, 3), Stove(11, -1.4f)}), Run(8)}},
        // 10: holes with knives beside them.
        {{{K::Bacon, 3}, {K::Paneer, 3}},
         {Run(12), Run(14, {Line(K::Bacon, -1.5, 2, 3), Line(K::Paneer, 1.5, 2, 3)}),
          Run(16, {Hole(2, -3, -0.3f, 10), Knife(8, RIGHT), Line(K::Bacon, 1.6f, 0, 2)}),
          Run(14, {Line(K::Paneer, 0, 2, 4), Line(K::Bacon, -2, 4, 2)}), Run(14, {Fork(6, RIGHT), Line(K::Paneer, -1.8f, 10, 2)}),
          Run(16, {Hole(2, 0.3f, 3, 10), Knife(8, LEFT), Line(K::Bacon, -1.6f, 0, 2)}),
          Rolling(12, {Row(K::Paneer, GRILL_ROW, -2.4f, -0.4f, 3)}), Run(14, {Spatula(7, 1.4f), Line(K::Bacon, -1.5, 2, 3)}), Run(8)}},
        // 11: the diner opens with a track split by a hole down its middle, after a narrow lane with
        // stoves at its end.
        {{{K::Tomato, 3}, {K::Meat, 3}, {K::Cutlet, 2}},
         {Run(12), Run(14, {Line(K::Tomato, -1.5, 2, 3), Line(K::Meat, 1.5, 2, 3)}),
          Lane(22, 0, -1.2f, {Line(K::Cutlet, 0, 4, 4, 5, -1.0f)}, 3.0f), Run(14, {Stove(6, -1.4f), Stove(6, 1.4f), Line(K::Tomato, 0, 10, 2)}),
          Run(14, {Knife(5, LEFT), Line(K::Meat, 1.6f, 2, 3)}), Run(14, {Fork(8, LEFT), Line(K::Tomato, 1.5, 1, 2)}),
          Run(16, {Hole(3, -1.2f, 1.2f, 9), Line(K::Meat, -2.2f, 3, 2), Line(K::Cutlet, 2.2f, 3, 2)}),
          Run(14, {Spatula(7, -1.3f), Line(K::Tomato, 1.5, 3, 3)}), Run(8)}},
        // 12: a breather after the split: forks on alternate sides down a long straight.
        {{{K::CircleSausage, 3}, {K::Pork, 2}, {K::Potato, 3}},
         {Run(12), Run(14, {Line(K::CircleSausage, -1.5, 2, 3), Line(K::Potato, 1.5, 2, 3)}), Run(12, {Fork(6, RIGHT)}),
          Run(12, {Line(K::Pork, 0, 2, 3)}), Run(12, {Fork(6, LEFT)}), Run(14, {Line(K::Potato, 1.5, 2, 3), Line(K::CircleSausage, -1.5, 2, 3)}),
          Rolling(12, {Row(K::Pork, GRILL_ROW, -2.4f, -0.4f, 3)}), Run(14, {Knife(6, RIGHT), Line(K::CircleSausage, -1.6f, 2, 3)}),
          Run(16, {Hole(2, -3, -0.8f, 6), Hole(9, 0.8f, 3, 6), Line(K::Potato, 1.5, 2, 2), Line(K::Potato, -1.5, 10, 2)}),
          Run(8)}},
        // 13: two lanes that swap sides over a drop.
        {{{K::Capsicum, 3}, {K::ShapeSausage, 3}},
         {Run(12), Run(14, {Line(K::Capsicum, 0, 2, 3), Row(K::ShapeSausage, 10, -2, 2, 3)}),
          Lane(18, -1.4f, 1.4f, {Line(K::Capsicum, -1.1f, 3, 4, 4, 1.0f)}, 2.8f),
          Lane(18, 1.4f, -1.4f, {Line(K::ShapeSausage, 1.1f, 3, 4, 4, -1.0f)}, 2.8f),
          Run(14, {Spatula(4, 1.3f), Spatula(10, -1.3f), Line(K::Capsicum, -1.5f, 2, 1), Line(K::ShapeSausage, 1.5f, 8, 2)}),
          Run(14, {Fork(7, RIGHT), Line(K::Capsicum, -1.8f, 11, 2)}), Run(14, {Stove(7, 0), Line(K::ShapeSausage, -2.1f, 3, 3)}),
          Run(14, {Knife(8, LEFT), Line(K::Capsicum, 1.5f, 2, 3)}), Run(8)}},
        // 14: a slalom of holes.
        {{{K::Cheese, 3}, {K::Bacon, 2}, {K::Cucumber, 3}},
         {Run(12), Run(14, {Line(K::Cheese, -1.5, 2, 3), Line(K::Cucumber, 1.5, 2, 3)}),
          Run(28, {Hole(2, -3, 0, 5), Hole(11, 0, 3, 5), Hole(20, -3, 0, 5), Line(K::Cheese, 1.5, 3, 2),
                   Line(K::Cucumber, -1.5, 12, 2), Line(K::Cheese, 1.5, 21, 2)}),
          Run(14, {Knife(6, RIGHT), Line(K::Bacon, -1.6f, 2, 3)}), Rolling(12, {Row(K::Cucumber, GRILL_ROW, -2.4f, -0.4f, 3)}),
          Run(14, {Fork(7, LEFT), Line(K::Bacon, 1.5, 11, 2)}), Run(14, {Stove(6, 1.4f), Spatula(6, -1.4f), Line(K::Cheese, 0, 11, 2)}),
          Run(12, {Line(K::Cucumber, 0, 2, 3)}), Run(8)}},
        // 15: a narrow winding lane, then blades.
        {{{K::Meat, 3}, {K::Pork, 3}, {K::Tomato, 2}},
         {Run(12), Run(14, {Line(K::Meat, -1.5, 2, 3), Line(K::Pork, 1.5, 2, 3)}),
          Lane(14, 0, 1.3f, {Line(K::Tomato, 0.2f, 3, 3, 4, 1.0f)}, 2.7f), Lane(14, 1.3f, -1.3f, {Line(K::Meat, 1.0f, 3, 3, 4, -0.9f)}, 2.7f),
          Lane(14, -1.3f, 0, {Line(K::Pork, -1.0f, 3, 3, 4, -0.2f)}, 2.7f),
          Run(14, {Knife(4, LEFT), Knife(11, RIGHT), Line(K::Tomato, 1.6f, 1, 1), Line(K::Tomato, -1.6f, 8, 1)}),
          Run(14, {Fork(7, RIGHT), Line(K::Meat, -1.8f, 11, 2)}), Run(14, {Spatula(7, 0), Line(K::Pork, -2, 2, 2), Line(K::Pork, 2, 10, 2)}),
          Run(12, {Line(K::Tomato, 0, 2, 3)}), Run(8)}},
        // 16: the grill house opens with a knife over a narrow lane; stoves and holes together, a grill, forks.
        {{{K::Cutlet, 3}, {K::Onion, 3}, {K::Potato, 2}},
         {Run(12), Run(14, {Line(K::Cutlet, -1.5, 2, 3), Line(K::Onion, 1.5, 2, 3)}),
          Run(16, {Hole(3, -3, -0.3f, 9), Stove(7, 1.5f), Line(K::Potato, 1.4f, 0, 1)}),
          Run(14, {Line(K::Cutlet, 0, 2, 3), Line(K::Onion, -2, 2, 3)}), Rolling(12, {Row(K::Potato, GRILL_ROW, -2.4f, -0.4f, 3)}),
          Run(12, {Fork(6, LEFT)}), Run(12, {Fork(6, RIGHT)}), Lane(20, 0, 1.2f, {Line(K::Onion, 0.6f, 2, 2, 3, 1.0f), Knife(12, LEFT)}, 3.0f),
          Run(16, {Hole(3, 0.3f, 3, 9), Knife(7, LEFT), Line(K::Cutlet, -1.6f, 0, 1)}),
          Run(14, {Line(K::Onion, 0, 2, 3), Line(K::Potato, 2, 2, 2)}), Run(14, {Spatula(7, 1.4f), Line(K::Cutlet, -1.5, 3, 3)}), Run(8)}},
        // 17: a breather after the knife on the lane: a long drifting lane with knives after it.
        {{{K::ShapeSausage, 3}, {K::Paneer, 3}, {K::Capsicum, 3}},
         {Run(12), Run(14, {Line(K::ShapeSausage, 1.8f, 2, 3, 2.5f, -1.8f), Line(K::Paneer, -2, 3, 2), Line(K::Paneer, 2, 10, 1)}),
          Lane(36, -1.3f, 1.3f, {Line(K::Capsicum, -1.1f, 4, 6, 5, 1.0f)}, 2.4f),
          Run(16, {Knife(4, RIGHT), Knife(11, LEFT), Line(K::ShapeSausage, -1.6f, 2, 1), Line(K::Paneer, 1.6f, 9, 2)}),
          Run(14, {Fork(7, LEFT), Line(K::Capsicum, 1.5, 11, 2)}), Rolling(12, {Row(K::Paneer, GRILL_ROW, -2.4f, -0.4f, 3)}),
          Run(14, {Stove(7, -1.4f), Spatula(7, 1.4f), Line(K::ShapeSausage, 0, 11, 3, 1.5f)}),
          Run(14, {Line(K::Capsicum, 0, 2, 3), Line(K::Paneer, -2, 3, 2)}), Run(8)}},
        // 18: holes that narrow the track to a middle path, and blades on it.
        {{{K::Bacon, 3}, {K::CircleSausage, 3}, {K::Pork, 2}},
         {Run(12), Run(14, {Line(K::Bacon, -1.5, 2, 3), Line(K::CircleSausage, 1.5, 2, 3)}),
          Run(20, {Hole(2, -3, -1.0f, 14), Hole(2, 1.0f, 3, 14), Line(K::Pork, 0, 3, 4, 3), Spatula(18, 0)}),
          Run(14, {Knife(7, LEFT), Line(K::Bacon, 1.6f, 2, 3)}), Run(14, {Fork(7, RIGHT), Line(K::CircleSausage, -1.8f, 11, 2)}),
          Lane(20, 0, 1.2f, {Line(K::Pork, 0.2f, 4, 3, 5, 1.0f)}, 3.0f),
          Run(14, {Stove(5, 1.4f), Knife(11, LEFT), Line(K::CircleSausage, -1.5f, 2, 1), Line(K::Bacon, 1.5f, 9, 2)}),
          Run(14, {Line(K::CircleSausage, 0, 2, 3), Line(K::Bacon, -2, 2, 2)}), Run(8)}},
        // 19: everything at once, with little rest between.
        {{{K::Tomato, 3}, {K::Cutlet, 3}, {K::ShapeSausage, 3}},
         {Run(12), Run(14, {Line(K::Tomato, -1.5, 2, 3), Line(K::Cutlet, 1.5, 2, 3)}),
          Lane(16, 1.2f, -1.2f, {Line(K::ShapeSausage, 0.9f, 3, 3, 4, -0.7f)}, 2.4f),
          Run(14, {Knife(6, RIGHT), Spatula(11, -1.3f), Line(K::Tomato, -1.6f, 1, 2)}), Run(12, {Fork(6, LEFT)}),
          Run(16, {Hole(3, -3, 0.1f, 9), Stove(8, 1.5f), Line(K::Cutlet, 1.5, 0, 1)}),
          Rolling(12, {Row(K::ShapeSausage, GRILL_ROW, -2.4f, -0.4f, 3)}), Run(14, {Knife(7, LEFT), Line(K::Tomato, 1.6f, 2, 3)}),
          Run(12, {Fork(6, RIGHT)}), Run(16, {Hole(3, -0.1f, 3, 9), Line(K::Cutlet, -1.6f, 3, 3, 3)}),
          Run(14, {Line(K::ShapeSausage, 0, 2, 3), Line(K::Tomato, 2, 2, 2)}), Run(8)}},
        // 20: the longest run: two lanes, every hazard, and a last grill.
        {{{K::Meat, 3}, {K::Onion, 3}, {K::Paneer, 3}},
         {Run(12), Run(14, {Line(K::Meat, -1.5, 2, 3), Line(K::Onion, 1.5, 2, 3)}),
          Lane(18, 0, -1.3f, {Line(K::Paneer, -0.1f, 3, 4, 4, -1.1f)}, 2.5f),
          Run(14, {Knife(5, LEFT), Knife(12, RIGHT), Line(K::Meat, 1.6f, 1, 2), Line(K::Meat, -1.6f, 9, 2)}),
          Run(12, {Fork(6, RIGHT)}), Run(12, {Fork(6, LEFT)}),
          Run(20, {Hole(2, -3, -1.0f, 14), Hole(2, 1.0f, 3, 14), Line(K::Onion, 0, 3, 4, 3)}),
          Run(14, {Stove(6, 0), Line(K::Paneer, -2.2f, 2, 3), Line(K::Paneer, 2.2f, 2, 2)}),
          Lane(18, 1.3f, 0, {Line(K::Meat, 1.1f, 3, 4, 4, 0.1f)}, 2.5f), Rolling(12, {Row(K::Onion, GRILL_ROW, -2.4f, -0.4f, 3)}),
          Run(16, {Spatula(4, 1.3f), Spatula(11, -1.3f), Line(K::Paneer, -1.5f, 2, 1), Line(K::Meat, 1.5f, 9, 2)}),
          Run(14, {Line(K::Onion, 0, 2, 3)}), Run(8)}},
    };
}

}  // namespace

// The position in the vector is the level index, so level 1 is entry 0, the same counting that
// KindsOnHand uses. Inserting or moving a level shifts every later index, and with it the kinds on
// hand there.
const std::vector<LevelDesign>& LevelTable() {
    // Built once, on the first call, and const, so references to its entries stay good for later
    // callers.
    static const std::vector<LevelDesign> table = MakeTable();
    return table;
}

}  // namespace scenegen
