// Shader: one of the engine's built-in drawing programs, by name, with the properties a
// material of it carries (name, kind and default value). The GL side is made by the renderer.
// Every shader applies the scene's distance fog (RenderSettings) except where noted.
//   "Lit"       one directional light and ambient light, per face; "_Color", "_MainTex"
//   "Unlit"     colour and picture as they are; "_Color", "_MainTex"
//   "HeightFog" lit per face and fogged by height, with exactly these twenty properties:
//     "_Color"                     the surface colour
//     "_FogRelativeWorldOrLocal"   0: heights in the object's own space, 1: in world space
//     "_FogColor"                  the fog's colour; its alpha scales how thick the fog gets
//     "_FogMin", "_FogMax"         full fog at and below min, none at and above max
//     "_FogFalloff"                the exponent of the fall from min to max (1 linear, higher
//                                  keeps the fog lower down)
//     "_FogEmissionColor", "_FogEmissionPower", "_FogEmissionFalloff"
//                                  a glow added inside the fog, colour x power x (depth into
//                                  the fog) ^ falloff
//     "_EmissionColor", "_EmissionPower"  a glow of the surface itself, colour x power
//     "_STANDARD_FOG"              > 0.5: the scene's distance fog applies on top (else it does not)
//     "_OVERRIDE_FOG_COLOR"        > 0.5: that distance fog takes "_FogColor" instead of the scene's
//     "_ANIMATION"                 > 0.5: the fog height waves over time by
//     "_FogWaveSpeedX/Z", "_FogWaveAmplitudeX/Z", "_FogWaveFreqX/Z"
//                                  amplitude x sin(time x speed + position x frequency), along x and z
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderPropertyType { Color, Float, Texture };

struct ShaderProperty {
    std::string name;
    int id = 0;  ///< Shader::PropertyToID(name)
    ShaderPropertyType type = ShaderPropertyType::Float;
    /// Colours as rgba, floats in x; textures have none (white).
    Vector4 defaultValue{0, 0, 0, 0};
};

class Shader {
public:
    /// A built-in shader by name, or nullptr.
    static const Shader* Find(std::string_view name);
    /// A number standing for the property name, the same for the whole run of the program.
    static int PropertyToID(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;

    Shader(std::string name, std::vector<ShaderProperty> properties);

private:
    std::string name_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace engine
