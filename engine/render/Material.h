// Material: a shader and the values of its named properties (colours, floats, textures).
// Loaded from a JSON file of the content folder and shared by every renderer that names it:
//   {"shader": "Lit", "properties": {"_Color": "#e83a2a", "_MainTex": "textures/crumbs.png"}}
// A property the shader declares is read as its kind (colours as "#rrggbb", "#rrggbbaa",
// [r, g, b] or [r, g, b, a]; floats as numbers or true/false; textures as content paths);
// properties left out take the shader's defaults. Copying makes an independent material.
#pragma once

#include "engine/core/Assets.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

class Material : public Asset {
public:
    /// A material of `shader` with the shader's default values.
    explicit Material(const Shader& shader);

    const Shader& shader() const { return *shader_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// The value of the property; a clear colour / 0 / none when the material has no such property.
    Color GetColor(std::string_view name) const { return values_.GetColor(name); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(name); }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const { return values_.GetTexture(name); }
    void SetColor(std::string_view name, const Color& value) { values_.SetColor(name, value); }
    void SetFloat(std::string_view name, float value) { values_.SetFloat(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) { values_.SetTexture(name, std::move(value)); }
    /// True for every property of the shader and for any other that has been set.
    bool HasProperty(std::string_view name) const { return values_.HasProperty(name); }

    const MaterialPropertyBlock& values() const { return values_; }

private:
    const Shader* shader_;
    std::string name_;
    MaterialPropertyBlock values_;
};

template <>
struct AssetLoader<Material> {
    static std::shared_ptr<Material> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
