// LevelGeometry: where a level design puts things in the world. The track starts at z = 0 (the
// runner's start) and the sections follow one another; the floor is cut into stretches along z
// within which its solid parts across x do not change. Items get world positions. The finish
// follows the last section, and the eating place is derived from where the game's eating
// sequence takes the runner.
#pragma once

#include "app/scenegen/LevelDesign.h"

#include <vector>

namespace scenegen {

/// Where the floor begins behind the runner's start.
inline constexpr float TRACK_BACK = -14.0f;
/// Lanes step sideways in pieces of this length.
inline constexpr float LANE_STEP = 2.0f;
/// Drop volumes stay this far inside the edge of the floor, so grazing an edge is forgiven.
inline constexpr float FALL_MARGIN = 0.15f;

/// The runner's volume (half its width and depth), and its running speed.
inline constexpr float RUNNER_HALF_WIDTH = 0.5f;
inline constexpr float RUNNER_HALF_DEPTH = 0.5f;
inline constexpr float RUNNER_SPEED = 9.0f;
/// Sideways units per second at full joystick deflection (sensitivity x 0.01).
inline constexpr float RUNNER_SENSITIVITY = 1000.0f;
inline constexpr float RUNNER_STEER_SPEED = RUNNER_SENSITIVITY * 0.01f;
/// The finish line's depth along z.
inline constexpr float FINISH_DEPTH = 0.6f;
/// The runner's volume reaches the finish line in the physics step after the one in which it
/// was a step short: on average half a step of running past its near edge.
inline constexpr float PHYSICS_STEP = 1.0f / 60.0f;

struct Interval {
    float from, to;
    float width() const { return to - from; }
};

struct Stretch {
    float z0, z1;
    Floor floor;
    /// The solid parts across the track, in increasing x.
    std::vector<Interval> solid;
};

/// World z of section i's start.
float SectionStart(const LevelDesign& level, size_t section);
/// World z of the finish line's middle.
float FinishZ(const LevelDesign& level);
/// The runner's z when its volume meets the finish line (where the eating sequence starts from).
float FinishContactZ(const LevelDesign& level);

/// The floor from z = 0 to the finish, stretch by stretch.
std::vector<Stretch> FloorStretches(const LevelDesign& level);
/// The parts of [-TRACK_HALF_WIDTH, TRACK_HALF_WIDTH] that `solid` leaves open.
std::vector<Interval> Gaps(const std::vector<Interval>& solid);

/// A drop volume: a box across and along the track, below the runner's feet.
struct FallBox {
    Interval across;
    Interval along;
};
/// The drop volumes under the floor's gaps, inset from the floor's edges by FALL_MARGIN.
std::vector<FallBox> FallVolumes(const LevelDesign& level);

struct PlacedIngredient {
    Kind kind;
    Vec3 position;
};
std::vector<PlacedIngredient> PlacedIngredients(const LevelDesign& level);

struct PlacedHazard {
    ItemType type;
    Vec3 position;
    Side side;
    /// The part of the track it acts on, across and along.
    Interval across;
    Interval along;
};
std::vector<PlacedHazard> PlacedHazards(const LevelDesign& level);

/// The rolling sections' entry and exit lines.
struct RollingSpan {
    float entry, exit;
};
std::vector<RollingSpan> RollingSpans(const LevelDesign& level);

}  // namespace scenegen
