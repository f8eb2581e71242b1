/*
 * Stores property values as a flat list of entries, each with an id, a kind, a four-part value and
 * a texture. Setters go through Slot, which reuses the entry of a known id, so an id occurs at
 * most once; getters go through Find. Equality and Hash rely on that, and both ignore the order of
 * entries.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <functional>

namespace engine {

MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, ShaderPropertyType type) {
    for (Entry& e : entries_)
        if (e.id == id) {
            // The last setter decides the kind, even if the id held another one before.
            e.type = type;
            return e;
        }
    Entry& e = entries_.emplace_back();
    e.id = id;
    e.type = type;
    return e;
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void MaterialPropertyBlock::SetColor(int id, const Color& value) {
    Slot(id, ShaderPropertyType::Color).value = value.ToVector();
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
    // The unused parts are zeroed so that comparison and hashing see only the float.
    Slot(id, ShaderPropertyType::Float).value = {value, 0, 0, 0};
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
    Slot(Shader::PropertyToID(name), ShaderPropertyType::Texture).texture = std::move(value);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Entry* e = Find(Shader::PropertyToID(name));
    // The kind is not checked: a float of 0.5 read as a colour gives 0.5 in the first part and
    // zeros after it.
    return e ? Color(e->value) : Color::Clear();
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const Entry* e = Find(Shader::PropertyToID(name));
    return e ? e->value.x : 0.0f;
}

std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const Entry* e = Find(Shader::PropertyToID(name));
    return e ? e->texture : nullptr;
}

bool MaterialPropertyBlock::operator==(const MaterialPropertyBlock& other) const {
    // With equal sizes and unique ids, finding each entry in the other block is enough; no second
    // pass the other way is needed.
    if (entries_.size() != other.entries_.size()) return false;
    return std::all_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        const Entry* o = other.Find(e.id);
        return o && o->type == e.type && o->value == e.value && o->texture == e.texture;
    });
}

size_t MaterialPropertyBlock::Hash() const {
    // Order-independent, so that two blocks filled in different orders batch together.
    size_t h = entries_.size();
    for (const Entry& e : entries_) {
        size_t x = std::hash<int>()(e.id) * 31 + size_t(e.type);
        // Chaining makes position count, so (1, 0, 0, 0) and (0, 1, 0, 0) hash differently.
        for (int i = 0; i < 4; ++i) x = x * 1000003u ^ FloatBits(e.value[i]);
        x ^= std::hash<const void*>()(e.texture.get());
        // Entries are mixed one by one and then added, as a sum does not depend on order.
        h += x * 0x9e3779b97f4a7c15ull;
    }
    return h;
}

}  // namespace engine
