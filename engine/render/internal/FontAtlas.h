// One TrueType font (stb_truetype) and its glyphs, rendered on first use as signed distance
// fields into one atlas texture, so that text stays sharp at every size from one bitmap.
#pragma once

#include "engine/math/Math.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::internal {

struct Glyph {
    /// The glyph's box relative to the pen on the baseline, y up, in pixels of a font whose
    /// line (ascent to descent) is BASE_SIZE pixels high.
    Vector2 min{0, 0}, max{0, 0};
    /// Texture coordinates of the box in the atlas.
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    float advance = 0;
    bool visible = false;
};

class FontAtlas {
public:
    static constexpr float BASE_SIZE = 48;

    /// The font in `file`, or nullptr with `problem` saying why when the file is missing or not
    /// a usable font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file, std::string& problem);
    ~FontAtlas();

    const Glyph& GlyphFor(uint32_t codepoint);
    /// Extra advance between two glyphs, at BASE_SIZE.
    float Kerning(uint32_t left, uint32_t right) const;
    /// At BASE_SIZE: above and below the baseline (descent negative), and between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    /// The atlas texture, uploaded again when glyphs were added (the context is current).
    GLuint Texture();
    /// Frees the texture (the context is current).
    void Release();

private:
    FontAtlas() = default;
    Glyph Render(uint32_t codepoint);
    bool Place(int width, int height, int& x, int& y);

    std::vector<unsigned char> file_;
    struct Info;
    std::unique_ptr<Info> info_;
    float scale_ = 1;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<unsigned char> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    bool dirty_ = true;
    GLuint texture_ = 0;
};

}  // namespace engine::internal
