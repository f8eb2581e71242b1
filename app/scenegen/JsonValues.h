// JSON values as the content files write them: vectors as short arrays with their numbers rounded
// (so that files stay readable and the same on every run), colours as "#rrggbb" or "#rrggbbaa".
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace scenegen {

using Json = nlohmann::ordered_json;
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// An RGBA colour, channels 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    /// From "#rrggbb" or "#rrggbbaa"; a malformed text gives magenta, which shows at once.
    static Rgba Hex(const std::string& text);
    /// This colour with its red, green and blue moved towards `other` by `t` (0..1).
    Rgba Mix(const Rgba& other, float t) const;
    /// Brighter (factor > 1) or darker (< 1), clamped to 0..1.
    Rgba Scaled(float factor) const;
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// "#rrggbb", or "#rrggbbaa" when not opaque.
    std::string ToHex() const;
};

/// `value` rounded to 1/10000, with -0 written as 0.
double Round(double value);

Json ToJson(Vec2 v);
Json ToJson(Vec3 v);
Json ToJson(const Rgba& c);

}  // namespace scenegen
