// Shader: one of the engine's built-in drawing programs, by name, with the properties a
// material of it carries (name, kind and default value). The GL side is made by the renderer.
//   "Lit"       one directional light and ambient light; "_Color", "_MainTex"
//   "Unlit"     colour and texture as they are; "_Color", "_MainTex"
//   "HeightFog" lit, fogged by height between "_FogMin" and "_FogMax" (world or object space),
//               with fog emission, emission, the scene's distance fog on request and a wave
//               animation of the fog height; its twenty properties are listed in Shader.cpp.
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
    /// The name behind an id from PropertyToID.
    static const std::string& PropertyName(int id);

    const std::string& name() const { return name_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;

    Shader(std::string name, std::vector<ShaderProperty> properties);

private:
    std::string name_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace engine
