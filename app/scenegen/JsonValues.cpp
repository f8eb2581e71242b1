/*
 * Converts colours to and from hex text, and vectors to short rounded arrays. Reading goes through
 * ParseHexByte and writing through Channel, while the ToJson overloads pass vectors through Round
 * and colours through ToHex.
 */
#include "app/scenegen/JsonValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace scenegen {

namespace {

// Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128
// ("80").
int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool ParseHexByte(const std::string& text, size_t at, float& out) {
    if (at + 2 > text.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * 16 + digit;
    }
    // Reached only when both digits are valid, so a failed read leaves `out` untouched.
    out = static_cast<float>(value) / 255.0f;
    return true;
}

}  // namespace

Rgba Rgba::Hex(const std::string& text) {
    Rgba c;
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // With seven characters alpha keeps its default of 1. A colour read halfway is dropped for
    // magenta.
    const bool read = shaped && ParseHexByte(text, 1, c.r) && ParseHexByte(text, 3, c.g) && ParseHexByte(text, 5, c.b) &&
                      (text.size() == 7 || ParseHexByte(text, 7, c.a));
    return read ? c : Rgba{1, 0, 1, 1};
}

Rgba Rgba::Mix(const Rgba& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a};
}

Rgba Rgba::Scaled(float f) const {
    return {std::clamp(r * f, 0.0f, 1.0f), std::clamp(g * f, 0.0f, 1.0f), std::clamp(b * f, 0.0f, 1.0f), a};
}

std::string Rgba::ToHex() const {
    // Tests the rounded byte, so an alpha of 0.999 also counts as opaque.
    if (Channel(a) == 255) return fmt::format("#{:02x}{:02x}{:02x}", Channel(r), Channel(g), Channel(b));
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", Channel(r), Channel(g), Channel(b), Channel(a));
}

double Round(double value) {
    const double r = std::round(value * 10000.0) / 10000.0;
    // -0.00001 rounds to -0.0, which equals 0.0 and is replaced by it.
    return r == 0.0 ? 0.0 : r;
}

Json ToJson(Vec2 v) { return Json::array({Round(v.x), Round(v.y)}); }
Json ToJson(Vec3 v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
Json ToJson(const Rgba& c) { return c.ToHex(); }

}  // namespace scenegen
