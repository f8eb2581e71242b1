// MeshFilter: holds the mesh its object's MeshRenderer draws. In a scene file the "mesh" field
// takes a content path or a procedural description (see Mesh.h):
//   {"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [1, 0.4, 1], "rounding": 0.05}}}
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, "MeshFilter", Component)
public:
    static void Reflect(TypeBuilder& t);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    /// Meshes are immutable and shared, so swapping one in (a bitten shape) copies nothing.
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
