#include "app/scenegen/Materials.h"

namespace scenegen {

Rgba SkyColour() { return Rgba::Hex("#ffcf9c"); }

std::vector<std::pair<std::string, Json>> MaterialFiles() {
    const Json fog = {
        {"shader", "HeightFog"},
        {"properties",
         {{"_Color", "#ffffff"},
          {"_FogRelativeWorldOrLocal", 1},
          {"_FogColor", ToJson(SkyColour())},
          // Fully fogged well below the track, clear from just under its top.
          {"_FogMin", -7},
          {"_FogMax", -0.3},
          {"_FogFalloff", 1.6},
          {"_FogEmissionColor", "#00000000"},
          {"_FogEmissionPower", 0},
          {"_FogEmissionFalloff", 1},
          {"_EmissionColor", "#000000"},
          {"_EmissionPower", 0},
          {"_STANDARD_FOG", 1},
          {"_OVERRIDE_FOG_COLOR", 1},
          {"_ANIMATION", 0}}}};
    return {
        {material::ENVIRONMENT, fog},
        {material::INGREDIENT, {{"shader", "Lit"}, {"properties", {{"_Color", "#ffffff"}}}}},
        {material::CHARACTER, {{"shader", "Lit"}, {"properties", {{"_Color", "#ffffff"}}}}},
        {material::GLOW, {{"shader", "Unlit"}, {"properties", {{"_Color", "#ffffff"}}}}},
    };
}

}  // namespace scenegen
