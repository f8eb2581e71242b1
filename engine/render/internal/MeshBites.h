// Bites: spherical notches taken out of one side of a triangle list. The surface near each
// bite is refined (edges split where they pass through the bite, the same way on both faces
// that share an edge, so no cracks open) and the points inside the bite are moved onto the
// bite's sphere.
#pragma once

#include "engine/render/Mesh.h"

#include <vector>

namespace engine::internal {

struct BiteOptions {
    int count = 0;                 ///< 0..3
    float radius = 0;              ///< 0: 0.28 of the mesh's size across the bitten side
    Vector3 direction{0, 1, 0};    ///< the side the bites face, in the mesh's space
};

void TakeBites(std::vector<MeshVertex>& triangles, const BiteOptions& options);

}  // namespace engine::internal
