/*
 * Writes the fog and material settings of the scene as JSON. One struct, FogLook, holds the fog
 * defaults, and two writers read it: FogMaterial puts them under shader property names, and
 * GlobalFogFields puts them under the fields of a level's fog controller with only the fog colour
 * replaced. RenderSettingsFields adds the distance fog and sky of a level, and MaterialFiles pairs
 * each material path with its contents.
 */
#include "app/scenegen/Materials.h"

#include "app/scenegen/Kitchen.h"

namespace scenegen {

// Reads the first entry without a check, so the list of kitchen looks must not be empty.
Rgba SkyColour() { return kitchen::Looks().front().sky; }

namespace {

/// The environment's height fog, named as the fog controllers name it.
struct FogLook {
    Rgba mainColor = Rgba::Hex("#ffffff");
    /// World space, so every piece fogs at the same heights.
    int space = 1;
    // Evaluated afresh for each FogLook. The material keeps this colour, while GlobalFogFields
    // overwrites it with the level's own sky.
    Rgba fogColor = SkyColour();
    // Fully fogged well below the track, clear from just under its top.
    float minimalHeight = -7, maximalHeight = -0.3f, falloff = 1.6f;
    Rgba fogEmissionColor = Rgba::Hex("#00000000");
    float fogEmissionPower = 0, fogEmissionFalloff = 1;
    Rgba emissionColor = Rgba::Hex("#000000");
    float emissionPower = 0;
    bool combineWithStandardFog = true, overrideStandardFogColor = true, useFogAnimation = false;
};

// The material stores its flags as the numbers 1 and 0; GlobalFogFields writes the same flags as
// JSON booleans.
int Switch(bool on) { return on ? 1 : 0; }

// Keep this list in step with GlobalFogFields. A value changed in only one of them would give a
// level's fog block other settings than the material's.
Json FogMaterial(const FogLook& f) {
    return {{"shader", "HeightFog"},
            {"properties",
             {{"_Color", ToJson(f.mainColor)},
              {"_FogRelativeWorldOrLocal", f.space},
              {"_FogColor", ToJson(f.fogColor)},
              {"_FogMin", Round(f.minimalHeight)},
              {"_FogMax", Round(f.maximalHeight)},
              {"_FogFalloff", Round(f.falloff)},
              {"_FogEmissionColor", ToJson(f.fogEmissionColor)},
              {"_FogEmissionPower", Round(f.fogEmissionPower)},
              {"_FogEmissionFalloff", Round(f.fogEmissionFalloff)},
              {"_EmissionColor", ToJson(f.emissionColor)},
              {"_EmissionPower", Round(f.emissionPower)},
              {"_STANDARD_FOG", Switch(f.combineWithStandardFog)},
              {"_OVERRIDE_FOG_COLOR", Switch(f.overrideStandardFogColor)},
              {"_ANIMATION", Switch(f.useFogAnimation)},
              // Still fog: the waves stay at rest.
              {"_FogWaveSpeedX", 0},
              {"_FogWaveSpeedZ", 0},
              {"_FogWaveAmplitudeX", 0},
              {"_FogWaveAmplitudeZ", 0},
              {"_FogWaveFreqX", 0},
              {"_FogWaveFreqZ", 0}}}};
}

}  // namespace

Json GlobalFogFields(const Rgba& sky) {
    FogLook f;
    // Only the colour differs from the material's defaults, so heights, falloff and flags agree
    // with FogMaterial(FogLook{}).
    f.fogColor = sky;
    return {{"mainColor", ToJson(f.mainColor)},
            {"fogSimulationSpace", f.space},
            {"fogColor", ToJson(f.fogColor)},
            {"fogMinimalHeight", Round(f.minimalHeight)},
            {"fogMaximalHeight", Round(f.maximalHeight)},
            {"fogFalloff", Round(f.falloff)},
            {"fogEmissionColor", ToJson(f.fogEmissionColor)},
            {"fogEmissionPower", Round(f.fogEmissionPower)},
            {"fogEmissionFalloff", Round(f.fogEmissionFalloff)},
            {"emissionColor", ToJson(f.emissionColor)},
            {"emissionPower", Round(f.emissionPower)},
            {"combineWithStandardFog", f.combineWithStandardFog},
            {"overrideStandardFogColor", f.overrideStandardFogColor},
            {"useFogAnimation", f.useFogAnimation},
            {"fogWaveSpeedX", 0},
            {"fogWaveSpeedZ", 0},
            {"fogWaveAmplitudeX", 0},
            {"fogWaveAmplitudeZ", 0},
            {"fogWaveFreqX", 0},
            {"fogWaveFreqZ", 0}};
}

Json RenderSettingsFields(const Rgba& sky, const Rgba& ambient) {
    // One colour fills the sky's top, its horizon and the fog, so a fully fogged piece merges with
    // the background. The main camera's far plane lies at FOG_END + 20 = 140, beyond the 120 at
    // which the fog hides everything, so pieces are hidden before they are clipped.
    return {{"ambientLight", ToJson(ambient)}, {"skyTopColor", ToJson(sky)}, {"skyHorizonColor", ToJson(sky)},
            {"fog", true}, {"fogColor", ToJson(sky)}, {"fogMode", 1}, {"fogStartDistance", FOG_START},
            {"fogEndDistance", FOG_END}};
}

std::vector<std::pair<std::string, Json>> MaterialFiles() {
    // The last three stay white so that the colours in the mesh vertices come through unchanged.
    return {
        {material::ENVIRONMENT, FogMaterial(FogLook{})},
        {material::INGREDIENT, {{"shader", "Lit"}, {"properties", {{"_Color", "#ffffff"}}}}},
        {material::CHARACTER, {{"shader", "Lit"}, {"properties", {{"_Color", "#ffffff"}}}}},
        {material::GLOW, {{"shader", "Unlit"}, {"properties", {{"_Color", "#ffffff"}}}}},
    };
}

}  // namespace scenegen
