// MaterialPropertyBlock: named values (colours, floats, textures) that override a material's
// own for one renderer, without copying the material; renderers that share a material keep
// sharing it. A Material keeps its own values in one of these too.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

class MaterialPropertyBlock {
public:
    struct Entry {
        int id = 0;  ///< Shader::PropertyToID of the name
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 value{0, 0, 0, 0};  ///< colour rgba, or the float in x
        std::shared_ptr<Texture2D> texture;
    };

    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, const Color& value);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value);

    /// The value set under the name; zero (a clear colour, 0, no texture) when none is.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(Shader::PropertyToID(name)) != nullptr; }

    void Clear() { entries_.clear(); }
    bool IsEmpty() const { return entries_.empty(); }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(int id) const;
    /// Equal when every property has the same kind and value (textures by identity).
    bool operator==(const MaterialPropertyBlock& other) const;
    size_t Hash() const;

private:
    Entry& Slot(int id, ShaderPropertyType type);
    std::vector<Entry> entries_;  // few (at most a shader's twenty), so a list beats a map
};

}  // namespace engine
