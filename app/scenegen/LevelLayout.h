// LevelLayout: builds one level object of the scene from its design: the track's floor pieces
// (solid boxes with meshes), drop, rolling and finish volumes, ingredient and hazard instances,
// the kitchen around the track, the finish area, and the level's character head placed where the
// game's start sequence and eating sequence expect it.
#pragma once

#include "app/scenegen/LevelDesign.h"
#include "app/scenegen/SceneFile.h"

namespace scenegen {

/// Where the eating sequence puts the camera and the runner, relative to the runner's z when it
/// crosses the finish line (the game's fixed numbers).
inline constexpr float EAT_RUN_IN = 11.0f;
inline constexpr float EAT_RUNNER_X = 4.8f;
/// The mouth stands on the skewer's line, a little above its axis.
inline constexpr Vec3 MOUTH_FROM_SKEWER{0.15f, 0.12f, 0.0f};
/// On the main page the head waits in front of the runner, smaller, facing the camera. The start
/// sequence moves it in its parent's y and z only, so it stays at the mouth's x throughout, and
/// the parent is not turned: its z runs down the track from the start to the finish.
/// Just behind the runner, its chin above the skewer.
inline constexpr float HEAD_MAIN_PAGE_Y = 2.1f;
inline constexpr float HEAD_MAIN_PAGE_Z = 1.0f;
inline constexpr float HEAD_MAIN_PAGE_SIZE = 0.5f;

struct BuiltLevel {
    int level = 0;
    /// The object that carries the head's animator.
    int head = 0;
};

/// Builds `design`, the level at `index`, under `container`.
BuiltLevel BuildLevel(SceneFile& scene, int container, const LevelDesign& design, int index);

/// The mouth's world position for a level: where the head's origin ends up.
Vec3 MouthPosition(const LevelDesign& level);

}  // namespace scenegen
