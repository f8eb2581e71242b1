// The opaque pass: mesh renderers culled against the view, grouped by shader, material, mesh
// and property block, each group drawn in one instanced call, the groups front to back (so the
// depth test spares the fill behind).
#pragma once

#include "engine/render/internal/FrameState.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuResources.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MaterialPropertyBlock;
class MeshRenderer;
}  // namespace engine

namespace engine::internal {

class ScenePass {
public:
    /// Starts in `batch` the programs `renderers` draw with under a scene whose distance fog is
    /// on or off, those not made yet.
    void Prepare(const std::vector<const MeshRenderer*>& renderers, bool fog, ProgramBatch& batch);
    void Draw(const std::vector<MeshRenderer*>& renderers, const FrameState& frame, GpuResources& gpu);
    void Release();

private:
    struct Item {
        MaterialProgram* program;
        const Material* material;
        const std::shared_ptr<Mesh>* mesh;
        const MaterialPropertyBlock* block;  // nullptr when empty
        size_t blockHash;
        bool mirrored;
        float depth;
        const Matrix4x4* model;
    };
    struct Batch {
        size_t first, count;    // in items_
        size_t instanceOffset;  // in instances_
    };

    MaterialProgram* Find(const Shader& shader, unsigned features) const;
    void Start(const Shader& shader, unsigned features, ProgramBatch& batch);
    /// The program for drawing, built now (and counted) when nothing prepared it; nullptr when it cannot be built.
    MaterialProgram* ProgramFor(const Shader& shader, unsigned features, RenderStats& stats);
    void Collect(const std::vector<MeshRenderer*>& renderers, const FrameState& frame);
    void FormBatches();
    void DrawBatch(const Batch& batch, const Item* previous, const FrameState& frame, GpuResources& gpu);
    void SetMaterial(const Item& item, GpuResources& gpu);
    static void SetFrameUniforms(MaterialProgram& program, const FrameState& frame);
    void EnsureBuffers();

    std::vector<std::unique_ptr<MaterialProgram>> programs_;
    std::vector<Item> items_;
    std::vector<Batch> batches_;
    std::vector<Matrix4x4> instances_;
    GLuint vertexArray_ = 0;
    GLuint instanceBuffer_ = 0;
};

}  // namespace engine::internal
