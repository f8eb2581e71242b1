// MeshRenderer: draws its object's MeshFilter mesh with one or more materials (each a pass over
// the whole mesh). Materials are shared assets; material() gives this renderer its own copy on
// first use, and a property block overrides single values for this renderer alone without any
// copy, so renderers that share a material still draw in one batch when their blocks agree.
//   {"type": "MeshRenderer", "fields": {"materials": ["materials/track.json"]}}
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer, "MeshRenderer", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// The first material as it is shared with others (nullptr when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of the first material, made on the first call from the shared
    /// one; changing it changes no other renderer. nullptr when there is no material.
    std::shared_ptr<Material> material();

    /// Copies this renderer's property block into `block` (empty when none is set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    /// Replaces this renderer's property block; an empty block brings back the material's values.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    /// Changes with every SetPropertyBlock, and no two writes to any renderers share a number, so
    /// that a writer can tell that a block is still the one it left there.
    uint64_t propertyBlockVersion() const { return blockVersion_; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    MaterialPropertyBlock block_;
    uint64_t blockVersion_ = 0;
    bool ownsFirstMaterial_ = false;
};

}  // namespace engine
