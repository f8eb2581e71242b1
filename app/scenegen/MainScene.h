// MainScene: the build's one scene: the managers with their fields, the runner with its skewer
// and bursts, the follow camera, the light and the look, the shared walls, every level with its
// head, and the interface.
#pragma once

#include "app/scenegen/JsonValues.h"
#include "app/scenegen/LevelDesign.h"

namespace scenegen {

inline constexpr const char* MAIN_SCENE = "scenes/main.json";

/// Where the follow camera ends the start sequence (the game's fixed point), and where it stands
/// before it, framing the runner and the waiting head for the main page.
inline constexpr Vec3 FOLLOW_CAMERA_POSITION{0, 12.2f, -8.430767f};
inline constexpr Vec3 MAIN_PAGE_CAMERA_POSITION{0, 7.7f, -5.5f};
/// The camera looks down the track at this pitch all through the run: steep enough that the
/// runner stands above the joystick, shallow enough that the head at the finish stays below
/// the order slots.
inline constexpr float CAMERA_PITCH = 36.0f;
/// Where the eating sequence swings the camera, relative to the runner's z at the finish line.
inline constexpr Vec3 EAT_CAMERA_FROM_FINISH{8.37f, 12.51f, -10.0f};
inline constexpr float EAT_CAMERA_YAW = -20.0f;

/// The scene with a level object for each design, level index 0 first.
Json MainSceneFile(const std::vector<LevelDesign>& designs);

}  // namespace scenegen
