// LevelLayout: builds one level object of the scene from its design: the track's floor pieces
// (solid boxes with meshes), drop, rolling and finish volumes, ingredient and hazard instances,
// the kitchen around the track, the finish area, and the level's character head placed where the
// game's start sequence and eating sequence expect it.
#pragma once

#include "app/scenegen/LevelTable.h"
#include "app/scenegen/SceneFile.h"

namespace scenegen {

/// Where the eating sequence puts the camera and the runner, relative to the runner's z when it
/// crosses the finish line (the game's fixed numbers).
inline constexpr float EAT_RUN_IN = 11.0f;
inline constexpr float EAT_RUNNER_X = 4.8f;
/// The mouth stands a little behind the skewer (+z) and above its axis, so the skewer passes in
/// front of the lips as the camera sees it.
inline constexpr Vec3 MOUTH_FROM_SKEWER{0.15f, 0.12f, 0.55f};
/// On the main page the head waits in front of the runner, smaller, facing the camera. The start
/// sequence moves it in its parent's y and z only, so it stays at the mouth's x throughout, and
/// the parent is not turned: its z runs down the track from the start to the finish.
inline constexpr float HEAD_MAIN_PAGE_Y = 0.9f;
inline constexpr float HEAD_MAIN_PAGE_Z = 4.8f;
inline constexpr float HEAD_MAIN_PAGE_SIZE = 0.7f;

struct BuiltLevel {
    int level = 0;
    /// The object that carries the head's animator.
    int head = 0;
};

/// Builds level `index` of the table under `container`.
BuiltLevel BuildLevel(SceneFile& scene, int container, int index);

/// The mouth's world position for a level: where the head's origin ends up.
Vec3 MouthPosition(const LevelDesign& level);

}  // namespace scenegen
