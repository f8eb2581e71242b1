/*
 * Keeps the table of built-in shaders and the numbering of property names. The table is built at
 * the first Find, and building it sends each property name through PropertyToID, so a
 * ShaderProperty carries the same number a caller gets for that name. FindProperty then compares
 * plain numbers instead of strings. The table and the numbers live in function-local statics, so
 * they are ready even when another static initialiser asks for them.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

namespace engine {

namespace {

/// Every property name seen in this run, with its number.
std::map<std::string, int, std::less<>>& PropertyIds() {
    static std::map<std::string, int, std::less<>> ids;
    return ids;
}

ShaderProperty ColorProperty(const char* name, Color c) {
    return {name, Shader::PropertyToID(name), ShaderPropertyType::Color, c.ToVector()};
}
ShaderProperty FloatProperty(const char* name, float v) {
    return {name, Shader::PropertyToID(name), ShaderPropertyType::Float, {v, 0, 0, 0}};
}
ShaderProperty TextureProperty(const char* name) {
    return {name, Shader::PropertyToID(name), ShaderPropertyType::Texture, {1, 1, 1, 1}};
}

std::vector<ShaderProperty> HeightFogProperties() {
    return {
        ColorProperty("_Color", Color::White()),
        FloatProperty("_FogRelativeWorldOrLocal", 1),  // 0: object space, 1: world space
        ColorProperty("_FogColor", Color::White()),
        FloatProperty("_FogMin", -5),
        FloatProperty("_FogMax", 1),
        FloatProperty("_FogFalloff", 5),
        ColorProperty("_FogEmissionColor", Color::Clear()),
        FloatProperty("_FogEmissionPower", 1),
        FloatProperty("_FogEmissionFalloff", 0.01f),
        ColorProperty("_EmissionColor", Color::Black()),
        FloatProperty("_EmissionPower", 0),
        FloatProperty("_STANDARD_FOG", 0),
        FloatProperty("_OVERRIDE_FOG_COLOR", 0),
        FloatProperty("_ANIMATION", 0),
        FloatProperty("_FogWaveSpeedX", 0),
        FloatProperty("_FogWaveSpeedZ", 0),
        FloatProperty("_FogWaveAmplitudeX", 0),
        FloatProperty("_FogWaveAmplitudeZ", 0),
        FloatProperty("_FogWaveFreqX", 0),
        FloatProperty("_FogWaveFreqZ", 0),
    };
}

const std::vector<std::unique_ptr<Shader>>& BuiltIns() {
    // Filled once and not changed afterwards, so the pointers Find hands out stay valid while the
    // program runs and may be kept.
    static const std::vector<std::unique_ptr<Shader>> shaders = [] {
        std::vector<std::unique_ptr<Shader>> v;
        v.push_back(std::make_unique<Shader>(
            "Lit", std::vector<ShaderProperty>{ColorProperty("_Color", Color::White()), TextureProperty("_MainTex")}));
        v.push_back(std::make_unique<Shader>(
            "Unlit", std::vector<ShaderProperty>{ColorProperty("_Color", Color::White()), TextureProperty("_MainTex")}));
        v.push_back(std::make_unique<Shader>("HeightFog", HeightFogProperties()));
        return v;
    }();
    return shaders;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {}

const Shader* Shader::Find(std::string_view name) {
    for (const auto& s : BuiltIns())
        if (s->name() == name) return s.get();
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    auto& ids = PropertyIds();
    // The map's transparent comparator lets find take the string_view directly; a std::string is
    // made just for a new name.
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // The size before the insertion is the new number: the first name gets 0, the next new one 1.
    // Names are not removed, so no number is given twice, and "_Color" has one number across the
    // three shaders.
    const int id = static_cast<int>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace engine
