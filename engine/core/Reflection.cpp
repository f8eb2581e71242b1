/*
 * Finds reflected fields, methods and types by name, and turns JSON into floats, colours and
 * by-name call arguments. The field traits of vectors, colours and rotations call the readers
 * here. A reader that meets a bad value reports it through the LoadContext and leaves its target
 * unchanged, so the value already in the field stays.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// Returns the first match. ReflectChain lists base fields before derived ones, so a base field
// hides a derived field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough because TypeOf keeps one static record per type.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// Only the address is kept, so `info` must outlive the registry. A second type with the same name
// replaces the first.
void TypeRegistry::Add(const TypeInfo& info) { types_[info.name] = &info; }

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::filesystem::path Assets::Resolve(const std::string& path) const {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : contentDir_ / p;
}

namespace internal {

bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.Error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    // Numbers are collected here first, so a bad third element cannot leave `out` half written.
    // The buffer limits `n` to 4.
    float read[4];
    for (int i = 0; i < n; ++i) {
        const Json& number = j[static_cast<size_t>(i)];
        if (!number.is_number()) {
            ctx.Error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        if (!NumberFits<float>(number)) {
            ctx.Error("the number " + number.dump() + " is out of range");
            return false;
        }
        read[i] = number.get<float>();
    }
    std::copy_n(read, n, out);
    return true;
}

bool ReadColor(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                const bool alpha = s.size() == 9;
                // Eight digits carry alpha in the low byte: "#11223380" gives rgb 0x112233 and
                // alpha 0x80 / 255, about 0.5. Six digits are already rgb, and alpha becomes 1.
                const unsigned long rgb = alpha ? v >> 8 : v;
                c = {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                     alpha ? (v & 0xff) / 255.0f : 1.0f};
                return true;
            }
        }
        ctx.Error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        return false;
    }
    if (j.is_array() && j.size() == 3) {
        float v[3];
        if (!ReadFloats(j, v, 3, ctx)) return false;
        c = {v[0], v[1], v[2], 1.0f};
        return true;
    }
    // Everything that is neither a string nor a three-element array ends here, so ReadFloats
    // reports wrong types and lengths as a missing array of 4.
    float v[4];
    if (!ReadFloats(j, v, 4, ctx)) return false;
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

void ReportMissingComponent(LoadContext& ctx, int64_t id, const char* type) {
    ctx.Error("object " + std::to_string(id) + " has no " + type);
}

}  // namespace internal

// The order of the tests picks the stored type: 3 becomes an int, 3000000000 exceeds int and
// becomes a float, and 1e39 fits neither and is reported.
void FieldTraits<Value>::Read(const Json& j, Value& v, LoadContext& ctx) {
    if (j.is_null()) v = std::monostate{};
    else if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && internal::NumberFits<int>(j)) v = j.get<int>();
    else if (j.is_number() && internal::NumberFits<float>(j)) v = j.get<float>();
    else if (j.is_number()) ctx.Error("the number " + j.dump() + " is out of range");
    else if (j.is_string()) v = j.get<std::string>();
    else ctx.Error("expected null, true, false, a number or a string");
}

// An object reference held in the value must follow the clone like a Ref field does; a plain
// assignment would keep pointing at the source hierarchy.
void FieldTraits<Value>::Copy(Value& d, const Value& s, const CloneContext& ctx) {
    if (const auto* r = std::get_if<Ref<Object>>(&s)) d = Ref<Object>(ctx.Remap(r->Get()));
    else d = s;
}

}  // namespace engine
