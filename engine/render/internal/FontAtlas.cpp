/*
 * Turns characters into distance-field bitmaps packed in one square atlas. Load reads and checks
 * the font and sets the scale; GlyphFor looks a character up and, on a miss, has Render draw it
 * into a pixel buffer in memory at a spot found by Place. New glyphs just set dirty_, and Texture
 * sends the whole buffer to GL when it is next called. So fetch the glyphs of a text before
 * calling Texture, or the new ones are missing from the upload.
 */
#include "engine/render/internal/FontAtlas.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/render/internal/FontFile.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop


namespace engine::internal {

namespace {

constexpr int ATLAS_SIZE = 1024;
constexpr int PADDING = 6;         // pixels of distance field around each glyph
constexpr unsigned char ON_EDGE = 128;
// Each pixel of distance is worth 128 / 6, about 21.3 steps, so the value falls from 128 on the
// outline to 0 at 6 pixels outside, where the padding ends.
constexpr float DISTANCE_SCALE = float(ON_EDGE) / PADDING;

}  // namespace

struct FontAtlas::Info {
    stbtt_fontinfo font;
};

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& problem) {
    std::string bytes;
    if (!ReadContentFile(file, bytes, problem)) {
        problem = "it " + problem;
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    // stb_truetype keeps a pointer into these bytes instead of a copy, so file_ must stay
    // unchanged as long as info_ is used.
    atlas->file_.assign(bytes.begin(), bytes.end());
    if (problem = FontFileProblem(atlas->file_); !problem.empty()) return nullptr;
    atlas->info_ = std::make_unique<Info>();
    if (!stbtt_InitFont(&atlas->info_->font, atlas->file_.data(), 0)) {
        problem = "not a font the decoder can read";
        return nullptr;
    }
    // The scale makes ascent minus descent 48 pixels: with 1600 and -400 font units it is 48 /
    // 2000 = 0.024, which gives 38.4 and -9.6.
    atlas->scale_ = stbtt_ScaleForPixelHeight(&atlas->info_->font, BASE_SIZE);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&atlas->info_->font, &ascent, &descent, &gap);
    atlas->ascent_ = float(ascent) * atlas->scale_;
    atlas->descent_ = float(descent) * atlas->scale_;
    atlas->lineGap_ = float(gap) * atlas->scale_;
    atlas->pixels_.assign(size_t(ATLAS_SIZE) * ATLAS_SIZE, 0);
    return atlas;
}

FontAtlas::~FontAtlas() = default;

const Glyph& FontAtlas::GlyphFor(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    // Glyphs that could not be drawn are stored too, so they are not tried again. References
    // handed out stay valid, as an unordered_map does not move its elements when it grows.
    if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Render(codepoint)).first;
    return it->second;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    return float(stbtt_GetCodepointKernAdvance(&info_->font, int(left), int(right))) * scale_;
}

bool FontAtlas::Place(int width, int height, int& x, int& y) {
    // Glyphs stand side by side on shelves. At shelfX_ 1000 a glyph 40 wide would end at 1040,
    // past 1024, so a new shelf starts below the tallest glyph of this one.
    if (shelfX_ + width > ATLAS_SIZE) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (width > ATLAS_SIZE || shelfY_ + height > ATLAS_SIZE) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

Glyph FontAtlas::Render(uint32_t codepoint) {
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, int(codepoint), &advance, &bearing);
    g.advance = float(advance) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&info_->font, scale_, int(codepoint), PADDING, ON_EDGE, DISTANCE_SCALE,
                                               &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // a space, or a glyph without outline
    int x = 0, y = 0;
    if (Place(w, h, x, y)) {
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf + size_t(row) * w, w, pixels_.begin() + long(size_t(y + row) * ATLAS_SIZE + x));
        // stb's offsets run down from the baseline; the layout runs up.
        g.min = {float(xoff), -float(yoff + h)};
        g.max = {float(xoff + w), -float(yoff)};
        // Atlas row 0 is uploaded first, at texture coordinate 0; the glyph's top row is row y.
        g.uvMin = {float(x) / ATLAS_SIZE, float(y + h) / ATLAS_SIZE};
        g.uvMax = {float(x + w) / ATLAS_SIZE, float(y) / ATLAS_SIZE};
        g.visible = true;
        dirty_ = true;
    } else if (!full_) {
        // The glyph keeps its advance but stays invisible, so the text shows a gap; full_ limits
        // the warning to one per font.
        full_ = true;
        Log::Warning("The glyph atlas of a font is full; further characters are not drawn");
    }
    stbtt_FreeSDF(sdf, nullptr);
    return g;
}

GLuint FontAtlas::Texture() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Fresh storage has no defined content, so the atlas must be sent even when no glyph was
        // added, as after Release.
        dirty_ = true;
    }
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ATLAS_SIZE, ATLAS_SIZE, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        dirty_ = false;
    }
    return texture_;
}

void FontAtlas::Release() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

}  // namespace engine::internal
