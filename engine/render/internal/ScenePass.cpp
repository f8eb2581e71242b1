/*
 * Draws mesh renderers with as few state changes and draw calls as it can. Collect drops what lies
 * outside the view and makes one item per material, FormBatches sorts the items and groups equal
 * ones, and Draw uploads all model matrices together and issues one instanced call per group.
 * Items and batches are rebuilt on each Draw and point into the renderers' own data, so the scene
 * must not change while it runs. Programs last until Release; Prepare makes them ahead of time,
 * and ProgramFor fills in what is still missing.
 */
#include "engine/render/internal/ScenePass.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/ShaderSources.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace engine::internal {

namespace {

using Planes = std::array<Vector4, 6>;

/// The view's six bounding planes (pointing inwards) from its clip matrix.
Planes FrustumPlanes(const Matrix4x4& m) {
    // The matrix is indexed by column first, so a row is gathered across the columns. A point is
    // inside where -w <= x <= w, and w + x >= 0 is row 3 plus row 0; y and z work the same way.
    // The planes are not normalised, which is enough for a sign test.
    const auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool Visible(const Bounds& local, const Matrix4x4& model, const Planes& planes) {
    const Vector3 centre = Vector3(model * Vector4(local.center(), 1.0f));
    const glm::mat3 m(model);
    // Absolute values turn the rotated box into the upright world box around it: a unit cube
    // turned 45 degrees about y gets half sizes of about 0.707 in x and z.
    const glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
    const Vector3 extents = a * (local.size() * 0.5f);
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // True when even the corner furthest along the plane's normal is behind it. A box outside
        // the view but not wholly behind any single plane still passes, which costs a draw but
        // loses nothing.
        if (glm::dot(n, centre) + p.w < -glm::dot(glm::abs(n), extents)) return false;
    }
    return true;
}

auto SortKey(const auto& item) {
    // The order of the fields brings items that can share a draw together, and depth comes last so
    // that each group starts with its nearest item. Blocks are sorted by hash; two different
    // blocks with one hash are told apart by SameBatch and merely split the groups.
    return std::make_tuple(item.program, item.material, item.mesh->get(), item.blockHash, item.mirrored, item.depth);
}

/// Whether two items draw with the same uniform values.
bool SameValues(const auto& a, const auto& b) {
    if (a.program != b.program || a.material != b.material || a.blockHash != b.blockHash) return false;
    // The same block, or none on both sides, passes at once; separate blocks are compared by
    // content, so renderers with equal blocks can still be drawn together.
    return a.block == b.block || (a.block && b.block && *a.block == *b.block);
}

bool SameBatch(const auto& a, const auto& b) {
    return SameValues(a, b) && a.mesh->get() == b.mesh->get() && a.mirrored == b.mirrored;
}

/// Whether the material or the block gives any texture property a picture.
bool HasTexture(const Material& material, const MaterialPropertyBlock* block) {
    for (const ShaderProperty& p : material.shader().properties()) {
        if (p.type != ShaderPropertyType::Texture) continue;
        // An entry in the block hides the material's even if it has no picture. SetMaterial looks
        // values up in the same order, so the chosen program fits what gets bound.
        const MaterialPropertyBlock::Entry* e = block ? block->Find(p.id) : nullptr;
        if (!e) e = material.values().Find(p.id);
        if (e && e->texture) return true;
    }
    return false;
}

unsigned FeaturesFor(const Material& material, const MaterialPropertyBlock* block, bool fog) {
    return (HasTexture(material, block) ? FEATURE_TEXTURE : 0u) | (fog ? FEATURE_FOG : 0u);
}

constexpr GLsizei VERTEX_STRIDE = sizeof(MeshVertex);

// Attribute pointers remember the buffer bound when they are set. All meshes share one vertex
// array, so the pointers are set again for each batch.
void BindMeshAttributes(const GpuMesh& mesh) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, VERTEX_STRIDE,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(ATTRIBUTE_NORMAL, 3, GL_FLOAT, GL_FALSE, VERTEX_STRIDE,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(ATTRIBUTE_UV, 2, GL_FLOAT, GL_FALSE, VERTEX_STRIDE,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glVertexAttribPointer(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, VERTEX_STRIDE,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
}

// OpenGL ES 3.0 draws have no first-instance argument, so the pointers themselves start at the
// batch's first matrix. With 64-byte matrices, offset 10 and column 2 start at byte 640 + 32 =
// 672.
void BindInstanceAttributes(GLuint buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(ATTRIBUTE_MODEL + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<const void*>(offset * sizeof(Matrix4x4) + column * sizeof(Vector4)));
}

}  // namespace

MaterialProgram* ScenePass::Find(const Shader& shader, unsigned features) const {
    for (const auto& p : programs_)
        if (p->shader == &shader && p->features == features) return p.get();
    return nullptr;
}

void ScenePass::Start(const Shader& shader, unsigned features, ProgramBatch& batch) {
    // Held by pointer so that a program keeps its address when the list grows; items collected
    // earlier in the frame already refer to it.
    programs_.push_back(std::make_unique<MaterialProgram>());
    programs_.back()->Start(shader, features, batch);
}

void ScenePass::Prepare(const std::vector<const MeshRenderer*>& renderers, bool fog, ProgramBatch& batch) {
    for (const MeshRenderer* r : renderers) {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh()) continue;
        const MaterialPropertyBlock* block = r->HasPropertyBlock() ? &r->propertyBlock() : nullptr;
        for (const auto& material : r->sharedMaterials()) {
            if (!material) continue;
            const unsigned features = FeaturesFor(*material, block, fog);
            // Find also sees programs started but not yet finished, so renderers sharing a shader
            // and features start only one.
            if (!Find(material->shader(), features)) Start(material->shader(), features, batch);
        }
    }
}

MaterialProgram* ScenePass::ProgramFor(const Shader& shader, unsigned features, RenderStats& stats) {
    MaterialProgram* program = Find(shader, features);
    if (!program) {
        ProgramBatch batch;
        Start(shader, features, batch);
        batch.Finish();
        stats.programsBuilt++;
        program = programs_.back().get();
    }
    // A program that failed to link stays in the list with no GL program. It yields null here on
    // each request instead of being built again.
    return program->program ? program : nullptr;
}

void ScenePass::Collect(const std::vector<MeshRenderer*>& renderers, const FrameState& frame) {
    items_.clear();
    const Planes planes = FrustumPlanes(frame.viewProj);
    for (MeshRenderer* r : renderers) {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh()) continue;
        const Matrix4x4& model = r->transform().localToWorldMatrix();
        // Culled before ProgramFor, so an object out of view doesn't cause a program to be built
        // during the frame.
        if (!Visible(filter->mesh()->bounds(), model, planes)) continue;
        const float depth = glm::distance(Vector3(model[3]), frame.cameraPosition);
        const MaterialPropertyBlock* block = r->HasPropertyBlock() ? &r->propertyBlock() : nullptr;
        // An odd number of negative scale axes, such as (-1, 1, 1), turns the triangles' winding
        // round; DrawBatch swaps the front face for these.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        bool drawn = false;
        for (const auto& material : r->sharedMaterials()) {
            if (!material) continue;
            MaterialProgram* program =
                ProgramFor(material->shader(), FeaturesFor(*material, block, frame.fogMode > 0), *frame.stats);
            if (!program) continue;
            // Each material draws the whole mesh, so two materials make two items. The matrix is
            // kept by address until FormBatches copies it.
            items_.push_back({program, material.get(), &filter->mesh(), block, block ? block->Hash() : 0, mirrored,
                              depth, &model});
            drawn = true;
        }
        if (drawn) {
            frame.stats->objects++;
            frame.stats->triangles += filter->mesh()->triangleCount() * int(r->sharedMaterials().size());
        }
    }
}

void ScenePass::FormBatches() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return SortKey(a) < SortKey(b); });
    batches_.clear();
    for (size_t i = 0; i < items_.size(); ++i)
        if (batches_.empty() || !SameBatch(items_[batches_.back().first], items_[i])) batches_.push_back({i, 1, 0});
        else batches_.back().count++;
    // Each group's first item is its nearest; nearest groups first.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [this](const Batch& a, const Batch& b) { return items_[a.first].depth < items_[b.first].depth; });
    // Filled only after the groups have their final order, so each group's matrices lie in one run
    // from its instanceOffset.
    instances_.clear();
    for (Batch& b : batches_) {
        b.instanceOffset = instances_.size();
        for (size_t i = b.first; i < b.first + b.count; ++i) instances_.push_back(*items_[i].model);
    }
}

void ScenePass::SetFrameUniforms(MaterialProgram& p, const FrameState& frame) {
    // Uniforms stay with their program, so once per frame is enough. `frame.frame` has to differ
    // whenever any of these values do, or the old ones remain.
    if (p.frameSet == frame.frame) return;
    p.frameSet = frame.frame;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(frame.ambient));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform1f(p.time, frame.time);
    glUniform1f(p.fogMode, frame.fogMode);
    glUniform3fv(p.fogParams, 1, glm::value_ptr(frame.fogParams));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(frame.fogColor));
}

void ScenePass::SetMaterial(const Item& item, GpuResources& gpu) {
    for (const MaterialProgram::PropertySlot& slot : item.program->slots) {
        // The block wins over the material, and the material over the shader's own default; a
        // texture found in neither is drawn white.
        const MaterialPropertyBlock::Entry* e = item.block ? item.block->Find(slot.id) : nullptr;
        if (!e) e = item.material->values().Find(slot.id);
        const Vector4 value = e ? e->value : slot.fallback;
        switch (slot.type) {
            case ShaderPropertyType::Color: glUniform4fv(slot.location, 1, glm::value_ptr(value)); break;
            case ShaderPropertyType::Float: glUniform1f(slot.location, value.x); break;
            case ShaderPropertyType::Texture:
                glActiveTexture(GL_TEXTURE0 + GLenum(slot.textureUnit));
                // TextureFor may upload and so bind a texture itself, which is why the unit is
                // selected first and the result bound afterwards.
                glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(e ? e->texture : nullptr));
                break;
        }
    }
}

void ScenePass::DrawBatch(const Batch& batch, const Item* previous, const FrameState& frame, GpuResources& gpu) {
    const Item& item = items_[batch.first];
    if (!previous || previous->program != item.program) {
        glUseProgram(item.program->program);
        SetFrameUniforms(*item.program, frame);
    }
    // Skipping is right only if `previous` is the item drawn just before. SameValues compares the
    // program too, so a change of program sets the values again.
    if (!previous || !SameValues(*previous, item)) SetMaterial(item, gpu);
    // May upload the mesh and change the bound array buffer; the two calls below bind their own.
    const GpuMesh& mesh = gpu.MeshFor(*item.mesh);
    BindMeshAttributes(mesh);
    BindInstanceAttributes(instanceBuffer_, batch.instanceOffset);
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, GLsizei(batch.count));
    frame.stats->drawCalls++;
}

void ScenePass::EnsureBuffers() {
    if (vertexArray_) return;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    // Counts through the attribute numbers, so position to colour must stay consecutive.
    for (unsigned a = ATTRIBUTE_POSITION; a <= ATTRIBUTE_COLOR; ++a) glEnableVertexAttribArray(a);
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(ATTRIBUTE_MODEL + column);
        glVertexAttribDivisor(ATTRIBUTE_MODEL + column, 1);
    }
    glGenBuffers(1, &instanceBuffer_);
}

void ScenePass::Draw(const std::vector<MeshRenderer*>& renderers, const FrameState& frame, GpuResources& gpu) {
    Collect(renderers, frame);
    if (items_.empty()) return;
    FormBatches();
    EnsureBuffers();
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Has to come before the loop, as each batch reads its own part of this one buffer.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Matrix4x4)), instances_.data(), GL_STREAM_DRAW);
    const Item* previous = nullptr;
    for (const Batch& b : batches_) {
        DrawBatch(b, previous, frame, gpu);
        previous = &items_[b.first];
    }
    glBindVertexArray(0);
    // Back to clockwise, since the last batch may have been a mirrored one.
    glFrontFace(GL_CW);
}

void ScenePass::Release() {
    for (auto& p : programs_) p->Release();
    programs_.clear();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    // EnsureBuffers takes a zero vertex array as its sign to make both objects again.
    vertexArray_ = instanceBuffer_ = 0;
}

}  // namespace engine::internal
