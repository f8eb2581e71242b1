// Materials: the few shared materials of the scene. Colours live in the meshes' vertices, so one
// material serves every object of its kind and the renderer draws objects that share a mesh in
// one batch. The environment takes the height-fog shader: the far track fades into the sky
// colour (the scene's distance fog, coloured by the material), and whatever lies below the track
// sinks into the same colour.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <string>
#include <utility>
#include <vector>

namespace scenegen {

namespace material {
/// Floor, walls, counters and props: HeightFog.
inline constexpr const char* ENVIRONMENT = "materials/environment.json";
/// Ingredients: Lit, white, so that a burnt tint multiplies the model's own colours.
inline constexpr const char* INGREDIENT = "materials/ingredient.json";
/// The runner, the heads and the hazards: Lit.
inline constexpr const char* CHARACTER = "materials/character.json";
/// Flames, the finish banner and other things that shine: Unlit.
inline constexpr const char* GLOW = "materials/glow.json";
}  // namespace material

/// The first kitchen's sky: the environment material's fog colour, and the camera's background
/// until the level's own fog paints it.
Rgba SkyColour();

/// Where the distance fog begins and where it hides everything, in units from the camera.
inline constexpr float FOG_START = 35;
inline constexpr float FOG_END = 120;

/// The environment's fog in `sky` as the fields of a level's GlobalObjectFogController: the
/// environment material's heights and falloff, so that every opted-in piece ends with one block
/// and they still draw in shared batches.
Json GlobalFogFields(const Rgba& sky);
/// The scene-wide look of a level in `sky`: ambient light, sky colours and distance fog.
Json RenderSettingsFields(const Rgba& sky, const Rgba& ambient);

/// Every material file: path and contents.
std::vector<std::pair<std::string, Json>> MaterialFiles();

}  // namespace scenegen
