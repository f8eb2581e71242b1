// GPU copies of meshes and textures, made on first use and dropped once their asset is gone.
// Keyed by the asset's address and checked against its owner, so a new asset that happens to
// reuse a freed address never picks up a stale copy.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

namespace engine::internal {

struct GpuMesh {
    GLuint buffer = 0;
    GLsizei vertexCount = 0;
};

/// Uploads RGBA pixels (rows top-down) into a new texture with mipmaps; `repeat` or clamp.
GLuint UploadTexture(int width, int height, const uint8_t* rgba, bool repeat);

class GpuResources {
public:
    GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    GLuint TextureFor(const std::shared_ptr<Texture2D>& texture);
    /// A 1 x 1 white texture for materials without a picture.
    GLuint WhiteTexture();
    /// Frees the copies of assets that no longer exist.
    void Prune();
    /// Frees everything (the context is current).
    void Release();

private:
    template <class A, class G>
    struct Entry {
        std::weak_ptr<const A> owner;
        G gpu;
    };
    std::unordered_map<const Mesh*, Entry<Mesh, GpuMesh>> meshes_;
    std::unordered_map<const Texture2D*, Entry<Texture2D, GLuint>> textures_;
    GLuint white_ = 0;
};

}  // namespace engine::internal
