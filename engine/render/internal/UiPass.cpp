/*
 * Turns the UI draw list into one run of triangles and draws it with blending. Draw first gathers:
 * AddImage and AddText hand their boxes to AddQuad, which appends six vertices and extends or
 * opens a batch. Only then is the whole run uploaded and each batch drawn, so list order is paint
 * order. Fonts are loaded on first use and kept, failures included, until Release.
 */
#include "engine/render/internal/UiPass.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/internal/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::internal {

namespace {

/// Debian's fonts-dejavu-core; texts that name no font use the bold face.
const std::filesystem::path SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu";
constexpr const char* DEFAULT_FONT = "DejaVuSans-Bold.ttf";

// The clamp keeps out-of-range colours from wrapping in a byte, and the added half makes the cast
// round: 0.5 becomes 128.
glm::u8vec4 ToBytes(const Color& c) { return glm::u8vec4(glm::clamp(c.ToVector(), 0.0f, 1.0f) * 255.0f + 0.5f); }

/// A font named by a text: a file of the content folder, else a system DejaVu face of that name.
std::unique_ptr<FontAtlas> LoadNamedFont(const std::string& path, std::string& problem) {
    const std::filesystem::path name = path.empty() ? std::filesystem::path(DEFAULT_FONT) : std::filesystem::path(path);
    if (!path.empty()) {
        const std::filesystem::path file = Engine::Current().assets().Resolve(path);
        if (auto font = FontAtlas::Load(file, problem)) return font;
        // A broken font of the content is reported even when a system face of its name stands in.
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            Log::Error("The font " + path + " cannot be used (" + problem + "); a system face of its name is tried");
    }
    // Only the file name is looked up here, so "fonts/A.ttf" tries "A.ttf" in the system folder.
    return FontAtlas::Load(SYSTEM_FONTS / name.filename(), problem);
}

}  // namespace

// A failed load is stored as null, so it is tried and logged once per path rather than for every
// text in every frame. An unusable named font falls back to the empty path, whose own failure
// returns nullptr and so ends the recursion.
FontAtlas* UiPass::FontFor(const std::string& path) {
    auto it = fonts_.find(path);
    if (it == fonts_.end()) {
        std::string problem;
        it = fonts_.emplace(path, LoadNamedFont(path, problem)).first;
        if (!it->second)
            Log::Error(path.empty() ? "The default font " + (SYSTEM_FONTS / DEFAULT_FONT).string() + " cannot be used (" +
                                          problem + "); texts are not drawn"
                                    : "The font " + path + " cannot be read (" + problem +
                                          "); its texts use the default font");
    }
    if (it->second) return it->second.get();
    return path.empty() ? nullptr : FontFor("");
}

void UiPass::AddQuad(const std::array<Vector2, 4>& c, Vector2 uvMin, Vector2 uvMax, const Color& color, GLuint texture,
                     bool distanceField) {
    // Only the last batch can grow. Quads with textures A, A, B, A make three batches, since
    // joining the last A to the first would paint it beneath B.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().distanceField != distanceField)
        batches_.push_back({texture, distanceField, vertices_.size(), 0});
    const glm::u8vec4 rgba = ToBytes(color);
    // Corners: bottom left, top left, top right, bottom right.
    const Vertex bl{c[0], uvMin, rgba}, tl{c[1], {uvMin.x, uvMax.y}, rgba}, tr{c[2], uvMax, rgba},
        br{c[3], {uvMax.x, uvMin.y}, rgba};
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    batches_.back().count += 6;
}

int UiPass::PictureHalvings(const UiDrawItem& item) const {
    const auto& q = item.quad.corners;
    // Lengths are taken along the quad's edges, so a rotated picture is measured like an upright
    // one.
    const float across = glm::length(q[3] - q[0]) * viewportPixelsPerUnit_;
    const float up = glm::length(q[1] - q[0]) * viewportPixelsPerUnit_;
    // Pictures are made at a texel per unit of the UI's screen. One shown smaller than that
    // (growing in from nothing, say) is not halved further than the screen itself shows it,
    // so that it is not made again at every size it passes through.
    const int screen = Halvings(1, viewportPixelsPerUnit_);
    return std::min({screen, Halvings(item.textureRect.width, across), Halvings(item.textureRect.height, up)});
}

void UiPass::AddImage(const UiDrawItem& item, GpuResources& gpu) {
    const Image& image = *item.image;
    if (image.color.a <= 0) return;
    if (!image.sprite) return AddQuad(item.quad.corners, {0, 0}, {1, 1}, image.color, gpu.WhiteTexture(), false);
    const Sprite& s = *image.sprite;
    // In a texture 100 high, a rectangle at y 20 with height 30 runs from v 0.8 at its bottom to
    // 0.5 at its top.
    const Rect& t = item.textureRect;
    const float w = float(s.textureWidth()), h = float(s.textureHeight());
    // Texture rows are uploaded top first, so a height from the bottom maps to 1 - y / h.
    AddQuad(item.quad.corners, {t.x / w, 1 - t.y / h}, {(t.x + t.width) / w, 1 - (t.y + t.height) / h}, image.color,
            gpu.TextureFor(image.sprite, PictureHalvings(item)), false);
}

void UiPass::AddText(const UiDrawItem& item) {
    const Text& text = *item.text;
    if (text.text.empty() || text.color.a <= 0 || item.pixelsPerUnit <= 0) return;
    FontAtlas* font = FontFor(text.font);
    if (!font) return;
    const auto& q = item.quad.corners;
    const Vector2 across = q[3] - q[0], up = q[1] - q[0];
    // Layout works in canvas units on an unrotated rectangle: an edge of 400 at 2 pixels per unit
    // is 200 units wide. onScreen then maps a local x of 50 to a quarter of the way along that
    // edge, which carries the quad's rotation over to the glyphs.
    const Vector2 size(glm::length(across) / item.pixelsPerUnit, glm::length(up) / item.pixelsPerUnit);
    // onScreen divides by both sizes, so a collapsed rectangle has to stop here.
    if (size.x <= 1e-4f || size.y <= 1e-4f) return;
    const auto onScreen = [&](Vector2 local) { return q[0] + across * (local.x / size.x) + up * (local.y / size.y); };
    const std::vector<PlacedGlyph> glyphs = LayOutText(text.text, *font, float(text.fontSize), size, text.alignment);
    const GLuint texture = font->Texture();  // after the layout, which may have added glyphs to the atlas
    for (const PlacedGlyph& g : glyphs)
        AddQuad({onScreen(g.min), onScreen({g.min.x, g.max.y}), onScreen(g.max), onScreen({g.max.x, g.min.y})}, g.uvMin,
                g.uvMax, text.color, texture, true);
}

void UiPass::Prepare(ProgramBatch& batch) {
    // The callback captures this, so the pass must stay at its address until the batch has
    // reported.
    if (!program_ && !failed_) program_ = batch.Add(UiProgramSource(), "UI", [this](bool linked) { Adopt(linked); });
}

void UiPass::Adopt(bool linked) {
    if (!linked) {
        program_ = 0;
        failed_ = true;
        return;
    }
    screenSizeLocation_ = glGetUniformLocation(program_, "u_ScreenSize");
    distanceFieldLocation_ = glGetUniformLocation(program_, "u_DistanceField");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // The buffer must be bound before the pointers are set, as the vertex array records it with
    // each of them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // GL_TRUE scales the bytes back to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

void UiPass::Draw(const std::vector<UiDrawItem>& items, Vector2 screenSize, int viewportWidth, const FrameState& frame,
                  GpuResources& gpu) {
    vertices_.clear();
    batches_.clear();
    if (items.empty() || screenSize.x <= 0 || screenSize.y <= 0) return;
    BuildMissing(*this, *frame.stats);
    if (!program_) return;
    // Set before the gathering loop because PictureHalvings reads it. A 1920 pixel viewport over a
    // screen 960 wide gives 2.
    viewportPixelsPerUnit_ = float(viewportWidth) / screenSize.x;
    for (const UiDrawItem& item : items) {
        if (item.image) AddImage(item, gpu);
        else if (item.text) AddText(item);
    }
    if (vertices_.empty()) return;
    // Quads cover one another by order alone, and may face either way. Of these three states only
    // blending is put back below.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a 0.5 quad over alpha 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenSizeLocation_, screenSize.x, screenSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The batches' first and count index this upload, so it must hold the complete vertex list.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1f(distanceFieldLocation_, b.distanceField ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        frame.stats->drawCalls++;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Needs the GL context current. Dropping the fonts also forgets failed loads, so those paths are
// tried again on next use, while a failed program stays marked as failed.
void UiPass::Release() {
    for (auto& [path, font] : fonts_)
        if (font) font->Release();
    fonts_.clear();
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    program_ = vertexArray_ = buffer_ = 0;
}

}  // namespace engine::internal
