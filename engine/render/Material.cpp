/*
 * Builds materials, either straight from a shader's defaults or from a JSON file laid over those
 * defaults. The loader checks the file's outer shape, finds the shader and constructs the
 * material, then sends each property to a reader chosen by kind. A property that cannot be read is
 * reported and keeps the value it had, so one bad entry does not cost the whole material. Messages
 * about values go through MaterialFileContext, which adds the file and property name.
 */
#include "engine/render/Material.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

/// Reports value problems of a material file with the file's name, for the core's value readers.
class MaterialFileContext final : public LoadContext {
public:
    MaterialFileContext(std::string file, Assets& assets) : file_(std::move(file)), assets_(assets) {}
    void Error(const std::string& message) override { Log::Error(file_ + ", " + place + ": " + message); }
    // Runs the fixup at once: there is no later loading stage here for it to wait for.
    void Defer(std::function<void()> fixup) override { fixup(); }
    // A material file has no game objects to refer to, so every id resolves to none.
    GameObject* ResolveObject(int64_t) override { return nullptr; }
    Assets& assets() override { return assets_; }
    // The name of the property being read, which the loader must set before each read for the
    // error line to be right.
    std::string place;

private:
    std::string file_;
    Assets& assets_;
};

void ReadFloatProperty(Material& m, const std::string& name, const Json& value, LoadContext& ctx) {
    if (value.is_boolean()) return m.SetFloat(name, value.get<bool>() ? 1.0f : 0.0f);
    if (!value.is_number()) return ctx.Error("expected a number");
    // Checked before the conversion, because JSON numbers can exceed what a float holds, 1e39 for
    // example.
    if (!internal::NumberFits<float>(value)) return ctx.Error("the number " + value.dump() + " is out of range");
    m.SetFloat(name, value.get<float>());
}

void ReadColorProperty(Material& m, const std::string& name, const Json& value, LoadContext& ctx) {
    Color c;
    if (internal::ReadColor(value, c, ctx)) m.SetColor(name, c);
}

void ReadTextureProperty(Material& m, const std::string& name, const Json& value, LoadContext& ctx) {
    // Null is a valid value that means no texture, so it is not reported.
    if (value.is_null()) return m.SetTexture(name, nullptr);
    if (!value.is_string()) return ctx.Error("expected a texture path");
    auto texture = ctx.assets().Load<Texture2D>(value.get<std::string>());
    if (!texture) return ctx.Error("the texture " + value.get<std::string>() + " cannot be used");
    m.SetTexture(name, std::move(texture));
}

/// Properties the shader does not declare are kept too, their kind taken from the value.
ShaderPropertyType GuessType(const Json& value) {
    // 0.5 and true count as floats, [1, 0, 0] and "#ff0000" as colours, and "textures/a.png" as a
    // texture. Null and objects also end up as textures, where the reader accepts null and reports
    // an object.
    if (value.is_number() || value.is_boolean()) return ShaderPropertyType::Float;
    if (value.is_array() || (value.is_string() && value.get<std::string>().starts_with("#")))
        return ShaderPropertyType::Color;
    return ShaderPropertyType::Texture;
}

void ReadProperty(Material& m, const std::string& name, const Json& value, LoadContext& ctx) {
    const ShaderProperty* declared = m.shader().FindProperty(Shader::PropertyToID(name));
    // The shader's declaration wins over the look of the value: "#ff0000" for a declared float is
    // an error, not a colour.
    switch (declared ? declared->type : GuessType(value)) {
        case ShaderPropertyType::Float: return ReadFloatProperty(m, name, value, ctx);
        case ShaderPropertyType::Color: return ReadColorProperty(m, name, value, ctx);
        case ShaderPropertyType::Texture: return ReadTextureProperty(m, name, value, ctx);
    }
}

}  // namespace

// Gives every declared property an entry, textures included though theirs is null, which is what
// makes HasProperty true for them. The shader is kept by pointer and must outlive the material.
Material::Material(const Shader& shader) : shader_(&shader), name_(shader.name()) {
    for (const ShaderProperty& p : shader.properties()) {
        if (p.type == ShaderPropertyType::Color) values_.SetColor(p.id, Color(p.defaultValue));
        else if (p.type == ShaderPropertyType::Float) values_.SetFloat(p.id, p.defaultValue.x);
        else values_.SetTexture(p.name, nullptr);
    }
}

// Returns null when the file cannot be read, is not an object or leads to no known shader. Later
// problems still give a usable material, with defaults where values failed.
std::shared_ptr<Material> AssetLoader<Material>::Load(const std::filesystem::path& file, Assets& assets) {
    Json data;
    if (!ReadJsonFile(file, data)) return nullptr;
    if (!data.is_object()) {
        Log::Error("The material " + file.string() + " is not a JSON object with a \"shader\"");
        return nullptr;
    }
    for (const auto& [key, value] : data.items())
        if (key != "shader" && key != "properties")
            Log::Error("The material " + file.string() + " has an unknown key \"" + key + "\" (ignored)");
    const auto shaderEntry = data.find("shader");
    // Only a key of the wrong type stops here; a missing one goes on to the lookup with an empty
    // name.
    if (shaderEntry != data.end() && !shaderEntry->is_string()) {
        Log::Error(fmt::format("The material {} names its shader with a {}, not with a name", file.string(),
                               shaderEntry->type_name()));
        return nullptr;
    }
    const std::string shaderName = shaderEntry == data.end() ? std::string() : shaderEntry->get<std::string>();
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("The material " + file.string() + " names no known shader (\"" + shaderName +
                   "\"; known: Lit, Unlit, HeightFog)");
        return nullptr;
    }
    auto material = std::make_shared<Material>(*shader);
    material->SetName(file.stem().string());
    // The contains test comes first because operator[] on a non-const object would insert a
    // missing key.
    if (data.contains("properties") && !data["properties"].is_object()) {
        Log::Error("The material " + file.string() + " has \"properties\" that are not an object");
        return material;
    }
    MaterialFileContext ctx(file.string(), assets);
    // Kept in a named variable because items() only refers to the object it walks; a temporary
    // would be gone before the loop body ran.
    const Json properties = data.value("properties", Json::object());
    for (const auto& [name, value] : properties.items()) {
        ctx.place = name;
        ReadProperty(*material, name, value, ctx);
    }
    return material;
}

}  // namespace engine
