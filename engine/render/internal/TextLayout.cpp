/*
 * Turns UTF-8 text into glyph boxes: bytes become codepoints, codepoints become lines, and lines
 * are placed from the top down. Breaking measures at the atlas's BASE_SIZE, and placement scales
 * the results to the wanted font size.
 */
#include "engine/render/internal/TextLayout.h"

namespace engine::internal {

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

struct Line {
    std::vector<uint32_t> text;
    float width = 0;  // at BASE_SIZE
};

// Kerning counts between neighbours but not after the last glyph, just as LayOutText moves its
// pen; the two must agree or aligned lines shift.
float Width(const std::vector<uint32_t>& text, FontAtlas& font) {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        w += font.GlyphFor(text[i]).advance;
        if (i + 1 < text.size()) w += font.Kerning(text[i], text[i + 1]);
    }
    return w;
}

/// Greedy breaking at spaces; a word wider than the line stands alone on its own line.
std::vector<Line> BreakLines(const std::vector<uint32_t>& text, FontAtlas& font, float maxWidth) {
    std::vector<Line> lines(1);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        const std::vector<uint32_t> word(text.begin() + long(i), text.begin() + long(end));
        Line& line = lines.back();
        // Measures the whole joined line again, so the kerning around the new space is included.
        std::vector<uint32_t> joined = line.text;
        if (!joined.empty()) joined.push_back(' ');
        joined.insert(joined.end(), word.begin(), word.end());
        const float joinedWidth = Width(joined, font);
        if (line.text.empty() || joinedWidth <= maxWidth) {
            line.text = std::move(joined);
            line.width = joinedWidth;
        } else {
            lines.push_back({word, Width(word, font)});
        }
        // Skipping the run here means several spaces shrink to one and none start a line.
        i = end;
        while (i < text.size() && text[i] == ' ') ++i;
    }
    return lines;
}

// The anchor's value modulo 3 picks left, centre or right; a line wider than the rectangle gets a
// negative start when centred.
float HorizontalStart(TextAnchor a, float rectWidth, float lineWidth) {
    const int column = int(a) % 3;
    return column == 0 ? 0 : column == 1 ? (rectWidth - lineWidth) / 2 : rectWidth - lineWidth;
}

// Height of the block's top edge, y up: for a rectangle of 100 and a block of 40 it is 100, 70 or
// 40.
float BlockTop(TextAnchor a, float rectHeight, float blockHeight) {
    const int row = int(a) / 3;
    return row == 0 ? rectHeight : row == 1 ? (rectHeight + blockHeight) / 2 : blockHeight;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Masks off the length bits: E2 82 AC starts with 2, then grows to 0x82 and 0x20AC.
        uint32_t code = length == 1 ? c : c & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : REPLACEMENT);
        // A broken sequence costs one byte, so C3 41 reads as U+FFFD and then 'A'.
        i += ok ? size_t(length) : 1;
    }
    return out;
}

std::vector<PlacedGlyph> LayOutText(std::string_view utf8, FontAtlas& font, float fontSize, Vector2 rectSize,
                                    TextAnchor alignment) {
    std::vector<PlacedGlyph> placed;
    if (fontSize <= 0) return placed;
    const float scale = fontSize / FontAtlas::BASE_SIZE;
    const std::vector<Line> lines = BreakLines(DecodeUtf8(utf8), font, rectSize.x / scale);
    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale;
    // The last line has no gap below it: two lines of height 14 with a gap of 2 make 26.
    const float blockHeight = lineHeight * float(lines.size()) - font.lineGap() * scale;
    float baseline = BlockTop(alignment, rectSize.y, blockHeight) - font.ascent() * scale;
    for (const Line& line : lines) {
        float pen = HorizontalStart(alignment, rectSize.x, line.width * scale);
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Glyph& g = font.GlyphFor(line.text[i]);
            if (g.visible)
                placed.push_back({Vector2(pen, baseline) + g.min * scale, Vector2(pen, baseline) + g.max * scale, g.uvMin,
                                  g.uvMax});
            pen += g.advance * scale;
            if (i + 1 < line.text.size()) pen += font.Kerning(line.text[i], line.text[i + 1]) * scale;
        }
        baseline -= lineHeight;
    }
    return placed;
}

}  // namespace engine::internal
