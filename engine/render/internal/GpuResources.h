// GPU copies of meshes and textures, made on first use and dropped once their asset is gone.
// The pictures' pixels are decoded for the upload only and the meshes' vertices let go after it;
// a lost context decodes and builds them again. A UI picture shown smaller than it is made is
// kept halved as often as it can be without showing fewer texels than pixels (a mip level of
// its own), and made again finer should it be shown larger.
// Keyed by the asset's address and checked against its owner, so a new asset that happens to
// reuse a freed address never picks up a stale copy.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

namespace engine::internal {

struct GpuMesh {
    GLuint buffer = 0;
    GLsizei vertexCount = 0;
};

struct GpuTexture {
    GLuint texture = 0;
    int halvings = 0;  // of the picture as it is made
};

/// How a texture is sampled: material textures repeat and shrink with the distance, so they
/// take mipmaps; UI sprites are drawn near their own size and clamp at their edges.
enum class TextureUse { Material, Interface };

/// Uploads RGBA pixels (rows top-down) into a new texture sampled for `use`.
GLuint UploadTexture(int width, int height, const uint8_t* rgba, TextureUse use);

/// How many times a picture may be halved and still give at least one texel to each pixel, where
/// `texels` of it are shown across `pixels` (any number of times, up to a point, across none).
int Halvings(float texels, float pixels);
/// Each pixel of the result the average of a square of two by two (fewer at an odd edge).
std::vector<uint8_t> HalvedPixels(const std::vector<uint8_t>& rgba, int& width, int& height);

class GpuResources {
public:
    GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    /// A picture that cannot be decoded any more draws white.
    GLuint TextureFor(const std::shared_ptr<Texture2D>& texture);
    /// The sprite's picture halved `halvings` times (or less, where it was already made finer).
    GLuint TextureFor(const std::shared_ptr<Sprite>& sprite, int halvings);
    /// A 1 x 1 white texture for materials without a picture.
    GLuint WhiteTexture();
    /// Frees the copies of assets that no longer exist.
    void Prune();
    /// Frees everything (the context is current).
    void Release();

private:
    template <class G>
    struct Entry {
        std::weak_ptr<const void> owner;
        G gpu;
    };
    GLuint CachedTexture(const std::shared_ptr<const void>& owner, const PictureSource& picture, TextureUse use,
                         int halvings);
    std::unordered_map<const void*, Entry<GpuMesh>> meshes_;
    std::unordered_map<const void*, Entry<GpuTexture>> textures_;
    GLuint white_ = 0;
};

}  // namespace engine::internal
