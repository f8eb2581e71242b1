/*
 * Turns a level design into world-space floor stretches, drop boxes, item placements and trigger
 * lines. Everything rests on SectionStart, which sums section lengths, so changing one section's
 * length moves all that follows it, the finish included. For the floor, each section is cut along
 * z wherever its cross-section changes, and each piece is sampled once at its middle; the drop
 * boxes are then the complement of those solid parts. The functions keep no state and work from
 * the design on each call, so they can be called in any order.
 */
#include "app/scenegen/LevelGeometry.h"

#include "app/scenegen/Characters.h"
#include "app/scenegen/Prefabs.h"

#include <algorithm>
#include <cmath>

namespace scenegen {

namespace {

/// `solid` with `cut` taken out; both sorted, `solid` without overlaps.
std::vector<Interval> Remove(const std::vector<Interval>& solid, Interval cut) {
    std::vector<Interval> out;
    for (const Interval& s : solid) {
        // Intervals that merely touch count as apart, so s is kept whole.
        if (cut.to <= s.from || cut.from >= s.to) {
            out.push_back(s);
            continue;
        }
        // A cut inside s leaves two pieces, one over an end leaves one, and one covering s leaves
        // none: {-2, 2} cut by {-1, 1} gives {-2, -1} and {1, 2}. The left piece goes first, which
        // keeps the result sorted.
        if (cut.from > s.from) out.push_back({s.from, cut.from});
        if (cut.to < s.to) out.push_back({cut.to, s.to});
    }
    return out;
}

float LaneCentre(const Section& s, float zInSection) {
    // The lane holds its centre for each step, sampled at the step's middle, so that it reaches
    // laneTo in its last step.
    const float t = s.length > LANE_STEP ? std::clamp((zInSection - LANE_STEP / 2) / (s.length - LANE_STEP), 0.0f, 1.0f) : 1.0f;
    // With length 24, the first step's middle at 1 gives t = 0 and the last one's at 23 gives t =
    // 22 / 22 = 1. A lane no longer than one step lies wholly at laneTo, which also avoids
    // dividing by zero.
    return s.laneFrom + (s.laneTo - s.laneFrom) * t;
}

/// Where the section's floor changes along z: its ends, its holes' ends and its lane's steps.
std::vector<float> Breaks(const Section& s) {
    std::vector<float> breaks{0, s.length};
    if (s.floor == Floor::Lane)
        for (float z = LANE_STEP; z < s.length - 1e-3f; z += LANE_STEP) breaks.push_back(z);
    for (const Item& i : s.items)
        if (i.type == ItemType::Hole) {
            // A hole is cut off at its section's ends; it does not carry on into the next section.
            breaks.push_back(std::clamp(i.z, 0.0f, s.length));
            breaks.push_back(std::clamp(i.z + i.length, 0.0f, s.length));
        }
    std::sort(breaks.begin(), breaks.end());
    // Nearly equal breaks, such as a hole starting at the section's start, are merged so that no
    // stretch has almost no length. unique compares neighbours only, so the sort must come first.
    breaks.erase(std::unique(breaks.begin(), breaks.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }), breaks.end());
    return breaks;
}

// One sample speaks for the whole stretch because Breaks puts a cut at each hole end and lane
// step. A lane's floor follows from its centre and width alone.
std::vector<Interval> SolidAt(const Section& s, float zMid) {
    const Interval full{-TRACK_HALF_WIDTH, TRACK_HALF_WIDTH};
    if (s.floor == Floor::Lane) {
        const float c = LaneCentre(s, zMid);
        return {{std::max(full.from, c - s.laneWidth / 2), std::min(full.to, c + s.laneWidth / 2)}};
    }
    std::vector<Interval> solid{full};
    // The hole's sides may come in either order, while Remove needs from below to. Overlapping
    // holes simply cut again what is left.
    for (const Item& i : s.items)
        if (i.type == ItemType::Hole && zMid > i.z && zMid < i.z + i.length) solid = Remove(solid, {std::min(i.x, i.xTo), std::max(i.x, i.xTo)});
    return solid;
}

}  // namespace

float SectionStart(const LevelDesign& level, size_t section) {
    float z = 0;
    for (size_t i = 0; i < section && i < level.sections.size(); ++i) z += level.sections[i].length;
    return z;
}

// An index equal to the section count sums every length, which is the end of the last section.
float FinishZ(const LevelDesign& level) { return SectionStart(level, level.sections.size()); }

float FinishContactZ(const LevelDesign& level) {
    // With the present constants this is FinishZ - 0.3 - 0.5 + 0.075, so 0.725 before the line's
    // middle.
    return FinishZ(level) - FINISH_DEPTH / 2 - RUNNER_HALF_DEPTH + RUNNER_SPEED * PHYSICS_STEP / 2;
}

std::vector<Stretch> FloorStretches(const LevelDesign& level) {
    std::vector<Stretch> out;
    for (size_t si = 0; si < level.sections.size(); ++si) {
        const Section& s = level.sections[si];
        const float start = SectionStart(level, si);
        const std::vector<float> breaks = Breaks(s);
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const float z0 = breaks[b], z1 = breaks[b + 1];
            // A hole at z 4 with length 3 in a section of 18 gives the stretches 0 to 4, 4 to 7
            // and 7 to 18, sampled at 2, 5.5 and 12.5.
            out.push_back({start + z0, start + z1, s.floor, SolidAt(s, (z0 + z1) / 2)});
        }
    }
    return out;
}

std::vector<Interval> Gaps(const std::vector<Interval>& solid) {
    std::vector<Interval> gaps{{-TRACK_HALF_WIDTH, TRACK_HALF_WIDTH}};
    for (const Interval& s : solid) gaps = Remove(gaps, s);
    return gaps;
}

std::vector<FallBox> FallVolumes(const LevelDesign& level) {
    // Along z only a sliver is kept off the ends: neighbouring stretches of a lane carry on the
    // same drop, and a gap between their volumes would let a runner stand on air.
    constexpr float ALONG_MARGIN = 0.1f;
    std::vector<FallBox> out;
    for (const Stretch& s : FloorStretches(level)) {
        for (const Interval& g : Gaps(s.solid)) {
            // Only a side that borders floor is inset; one on the track's outer bound stays there.
            // A gap from -1 to 1 in mid-track becomes -0.85 to 0.85.
            const float from = g.from > -TRACK_HALF_WIDTH + 1e-4f ? g.from + FALL_MARGIN : g.from;
            const float to = g.to < TRACK_HALF_WIDTH - 1e-4f ? g.to - FALL_MARGIN : g.to;
            // Between two floor edges, a gap narrower than about 0.35 gets no drop volume, as the
            // margins use up 0.3 of it.
            if (to - from < 0.05f) continue;
            out.push_back({{from, to}, {s.z0 + ALONG_MARGIN, s.z1 - ALONG_MARGIN}});
        }
    }
    return out;
}

std::vector<PlacedIngredient> PlacedIngredients(const LevelDesign& level) {
    std::vector<PlacedIngredient> out;
    for (size_t si = 0; si < level.sections.size(); ++si) {
        const float start = SectionStart(level, si);
        for (const Item& i : level.sections[si].items) {
            if (i.type != ItemType::Ingredients) continue;
            for (int k = 0; k < i.count; ++k) {
                // Both ends are included: 4 pieces from z 3 to 9 stand at 3, 5, 7 and 9. A single
                // piece stays at the item's own x and z, without a division by zero.
                const float t = i.count > 1 ? float(k) / float(i.count - 1) : 0.0f;
                out.push_back({i.kind, {i.x + (i.xEnd - i.x) * t, RUNNER_HEIGHT, start + i.z + (i.zEnd - i.z) * t}});
            }
        }
    }
    return out;
}

std::vector<PlacedHazard> PlacedHazards(const LevelDesign& level) {
    std::vector<PlacedHazard> out;
    for (size_t si = 0; si < level.sections.size(); ++si) {
        const float start = SectionStart(level, si);
        for (const Item& i : level.sections[si].items) {
            const float z = start + i.z;
            const float sideSign = i.side == Side::Left ? -1.0f : 1.0f;
            switch (i.type) {
                case ItemType::Knife: {
                    // The knife's place across comes from its side alone, not from the item's x:
                    // it covers from the middle of the track out to KNIFE_REACH on that side.
                    const float x = sideSign * hazard::KNIFE_REACH / 2;
                    out.push_back({i.type, {x, 0, z}, i.side, {x - hazard::KNIFE_REACH / 2, x + hazard::KNIFE_REACH / 2}, {z - 0.2f, z + 0.2f}});
                    break;
                }
                case ItemType::Spatula:
                    out.push_back({i.type, {i.x, 0, z}, i.side, {i.x - hazard::SPATULA_WIDTH / 2, i.x + hazard::SPATULA_WIDTH / 2},
                                   {z - hazard::SPATULA_DEPTH / 2, z + hazard::SPATULA_DEPTH / 2}});
                    break;
                case ItemType::Stove:
                    out.push_back({i.type, {i.x, 0, z}, i.side, {i.x - hazard::STOVE_WIDTH / 2, i.x + hazard::STOVE_WIDTH / 2},
                                   {z - hazard::STOVE_DEPTH / 2, z + hazard::STOVE_DEPTH / 2}});
                    break;
                case ItemType::Fork: {
                    // At rest the fork's base is inside the wall; its strike brings the base to
                    // x = +-1 and the tines past the middle.
                    const float base = sideSign * (TRACK_HALF_WIDTH + 0.5f);
                    const float struck = sideSign * 1.0f;
                    // The position is the fork at rest, but the span across is what its strike
                    // covers, from the tips of the tines to the track's edge. The two forms keep
                    // from below to on either side.
                    const Interval across = i.side == Side::Right ? Interval{struck - hazard::FORK_TINES, TRACK_HALF_WIDTH}
                                                                  : Interval{-TRACK_HALF_WIDTH, struck + hazard::FORK_TINES};
                    out.push_back({i.type, {base, RUNNER_HEIGHT, z}, i.side, across, {z - 0.2f, z + 0.2f}});
                    break;
                }
                case ItemType::Ingredients:
                case ItemType::Hole: break;
            }
        }
    }
    return out;
}

std::vector<RollingSpan> RollingSpans(const LevelDesign& level) {
    std::vector<RollingSpan> out;
    for (size_t si = 0; si < level.sections.size(); ++si)
        if (level.sections[si].floor == Floor::Rolling) {
            const float start = SectionStart(level, si);
            // The lines lie half a unit inside the section, so the trigger volumes the layout
            // builds 0.3 to either side of them stay within it. A section of 12 starting at 42
            // gives 42.5 and 53.5.
            out.push_back({start + 0.5f, start + level.sections[si].length - 0.5f});
        }
    return out;
}

}  // namespace scenegen
