// Lays a UI text out in its rectangle: lines broken at spaces where they would pass the
// rectangle's width (and at line breaks), the block of lines placed by the text's alignment.
// Lines that do not fit the height still show, running out of the rectangle.
#pragma once

#include "engine/render/internal/FontAtlas.h"
#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

namespace engine::internal {

/// One glyph's box in the rectangle's space (origin at its lower left, y up, canvas units).
struct PlacedGlyph {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
};

std::vector<PlacedGlyph> LayOutText(std::string_view utf8, FontAtlas& font, float fontSize, Vector2 rectSize,
                                    TextAnchor alignment);

/// The codepoints of UTF-8 text; broken sequences read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine::internal
