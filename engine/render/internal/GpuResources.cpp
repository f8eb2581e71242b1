#include "engine/render/internal/GpuResources.h"

namespace engine::internal {

namespace {

template <class A, class B>
bool SameOwner(const std::weak_ptr<A>& a, const std::shared_ptr<B>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

void FreeMesh(GpuMesh& m) { glDeleteBuffers(1, &m.buffer); }
void FreeTexture(GLuint& t) { glDeleteTextures(1, &t); }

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

GLuint UploadTexture(int width, int height, const uint8_t* rgba, bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

const GpuMesh& GpuResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    auto& entry = meshes_[mesh.get()];
    if (SameOwner(entry.owner, mesh)) return entry.gpu;
    if (entry.gpu.buffer) FreeMesh(entry.gpu);
    entry.owner = mesh;
    glGenBuffers(1, &entry.gpu.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices().size() * sizeof(MeshVertex)), mesh->vertices().data(),
                 GL_STATIC_DRAW);
    entry.gpu.vertexCount = mesh->vertexCount();
    return entry.gpu;
}

GLuint GpuResources::CachedTexture(const std::shared_ptr<const void>& owner, int width, int height, const uint8_t* rgba,
                                   bool repeat) {
    auto& entry = textures_[owner.get()];
    if (SameOwner(entry.owner, owner)) return entry.gpu;
    if (entry.gpu) FreeTexture(entry.gpu);
    entry.owner = owner;
    entry.gpu = UploadTexture(width, height, rgba, repeat);
    return entry.gpu;
}

GLuint GpuResources::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return WhiteTexture();
    return CachedTexture(texture, texture->width(), texture->height(), texture->pixels().data(), true);
}

GLuint GpuResources::TextureFor(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->pixels().empty()) return WhiteTexture();
    return CachedTexture(sprite, sprite->textureWidth(), sprite->textureHeight(), sprite->pixels().data(), false);
}

GLuint GpuResources::WhiteTexture() {
    if (!white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        white_ = UploadTexture(1, 1, white, true);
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
    white_ = 0;
}

}  // namespace engine::internal
