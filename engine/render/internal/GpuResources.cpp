/*
 * Makes GL buffers and textures for assets on first request and hands back the cached copy on
 * later ones. MeshFor and CachedTexture follow the same path: look up the entry by address, check
 * that its owner is still the same asset, and otherwise free the old GL object and upload a new
 * one. Entries hold their owners weakly, so a cached copy doesn't keep an asset alive, and Prune
 * must run for the GL memory of dead assets to come back. Apart from the two halving helpers, this
 * code needs the GL context to be current.
 */
#include "engine/render/internal/GpuResources.h"

#include <algorithm>

namespace engine::internal {

namespace {

// Neither pointer ordering before the other means that both share one control block. The weak
// pointer keeps that block allocated, so a later asset at the same address has a different one. A
// freshly made entry has an empty owner, which counts as expired and so never matches.
template <class A, class B>
bool SameOwner(const std::weak_ptr<A>& a, const std::shared_ptr<B>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

void FreeMesh(GpuMesh& m) { glDeleteBuffers(1, &m.buffer); }
void FreeTexture(GpuTexture& t) { glDeleteTextures(1, &t.texture); }

/// Beyond this a picture is one pixel on any screen.
constexpr int MOST_HALVINGS = 16;

template <class Map, class Free>
void PruneMap(Map& map, Free free) {
    for (auto it = map.begin(); it != map.end();)
        if (it->second.owner.expired()) {
            free(it->second.gpu);
            it = map.erase(it);
        } else {
            ++it;
        }
}

}  // namespace

GLuint UploadTexture(int width, int height, const uint8_t* rgba, TextureUse use) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool material = use == TextureUse::Material;
    // Mipmaps are built from level 0, so this has to follow glTexImage2D; the mipmapped minifying
    // filter would find the texture incomplete without them.
    if (material) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, material ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = material ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

// 256 texels across 60 pixels: 256 >= 120 gives 128, 128 >= 120 gives 64, and 64 < 120 stops at 2
// halvings. With 0 pixels the condition always holds, so only MOST_HALVINGS ends the loop.
int Halvings(float texels, float pixels) {
    int n = 0;
    while (n < MOST_HALVINGS && texels >= 2 * pixels) {
        texels /= 2;
        ++n;
    }
    return n;
}

std::vector<uint8_t> HalvedPixels(const std::vector<uint8_t>& rgba, int& width, int& height) {
    // Rounding up keeps an odd last column or row and stops a side of 1 from becoming 0: 5 becomes
    // 3, 1 stays 1.
    const int w = (width + 1) / 2, h = (height + 1) / 2;
    std::vector<uint8_t> half(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, count = 0;
            for (int sy = 2 * y; sy < std::min(2 * y + 2, height); ++sy)
                for (int sx = 2 * x; sx < std::min(2 * x + 2, width); ++sx, ++count)
                    for (int c = 0; c < 4; ++c) sum[c] += rgba[(size_t(sy) * size_t(width) + size_t(sx)) * 4 + size_t(c)];
            // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3,
            // not 2. The count is at least 1, because 2 * x and 2 * y stay inside the picture.
            for (int c = 0; c < 4; ++c)
                half[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum[c] + count / 2) / count);
        }
    width = w;
    height = h;
    return half;
}

const GpuMesh& GpuResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    auto& entry = meshes_[mesh.get()];
    if (SameOwner(entry.owner, mesh)) return entry.gpu;
    if (entry.gpu.buffer) FreeMesh(entry.gpu);
    entry.owner = mesh;
    glGenBuffers(1, &entry.gpu.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.buffer);
    const std::vector<MeshVertex>& vertices = mesh->vertices();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    entry.gpu.vertexCount = GLsizei(vertices.size());
    // Comes last, because `vertices` refers to the mesh's own list; glBufferData has copied the
    // data by now.
    mesh->ReleaseVertices();
    return entry.gpu;
}

GLuint GpuResources::CachedTexture(const std::shared_ptr<const void>& owner, const PictureSource& picture,
                                   TextureUse use, int halvings) {
    auto& entry = textures_[owner.get()];
    // A finer copy will do for a coarser request: one halved once serves a request for 2, but a
    // request for 0 makes it again.
    if (SameOwner(entry.owner, owner) && entry.gpu.halvings <= halvings) return entry.gpu.texture;
    if (entry.gpu.texture) FreeTexture(entry.gpu);
    entry.owner = owner;
    entry.gpu.halvings = halvings;
    std::vector<uint8_t> decoded;
    if (const std::vector<uint8_t>* rgba = picture.PixelsForOneUse(decoded)) {
        int width = picture.width(), height = picture.height();
        std::vector<uint8_t> halved;
        for (int n = 0; n < halvings && (width > 1 || height > 1); ++n) {
            halved = HalvedPixels(halved.empty() ? *rgba : halved, width, height);
            decoded = {};  // the full picture goes as soon as its first halving is made
        }
        // Once a halving exists `rgba` must not be read, as it may point into the emptied
        // `decoded`.
        entry.gpu.texture = UploadTexture(width, height, halved.empty() ? rgba->data() : halved.data(), use);
    } else {
        // A texture of its own, so that the failed decode is not tried again every frame.
        const uint8_t white[4] = {255, 255, 255, 255};
        entry.gpu.texture = UploadTexture(1, 1, white, use);
    }
    return entry.gpu.texture;
}

GLuint GpuResources::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return WhiteTexture();
    return CachedTexture(texture, texture->source(), TextureUse::Material, 0);
}

GLuint GpuResources::TextureFor(const std::shared_ptr<Sprite>& sprite, int halvings) {
    if (!sprite) return WhiteTexture();
    return CachedTexture(sprite, sprite->source(), TextureUse::Interface, halvings);
}

GLuint GpuResources::WhiteTexture() {
    if (!white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        white_ = UploadTexture(1, 1, white, TextureUse::Material);
    }
    return white_;
}

void GpuResources::Prune() {
    PruneMap(meshes_, FreeMesh);
    PruneMap(textures_, FreeTexture);
}

void GpuResources::Release() {
    for (auto& [key, entry] : meshes_) FreeMesh(entry.gpu);
    for (auto& [key, entry] : textures_) FreeTexture(entry.gpu);
    meshes_.clear();
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    // Zero makes WhiteTexture build the texture again on its next call.
    white_ = 0;
}

}  // namespace engine::internal
