/*
 * Keeps a renderer's materials and property block, with one flag telling whether the first
 * material is still shared or already this renderer's own copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder& t) { t.Field("materials", &MeshRenderer::materials_); }

namespace {
uint64_t lastBlockVersion = 0;
}  // namespace

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
    ownsFirstMaterial_ = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty() || !materials_.front()) return nullptr;
    // Copies once: later calls return the same instance until a setter replaces the material and
    // clears the flag.
    if (!ownsFirstMaterial_) {
        auto copy = std::make_shared<Material>(*materials_.front());
        copy->SetName(materials_.front()->name() + " (Instance)");
        materials_.front() = std::move(copy);
        ownsFirstMaterial_ = true;
    }
    return materials_.front();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    // One counter serves all renderers and is raised before use, so the first write gets 1 and 0
    // stays the number of a block never set.
    blockVersion_ = ++lastBlockVersion;
}

}  // namespace engine
