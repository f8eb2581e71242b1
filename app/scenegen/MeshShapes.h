// MeshShapes: the renderer's procedural mesh descriptions written from code. Every shape takes
// its colour (painted into its vertices, so one material serves many colours) and its placement
// inside the mesh; Join puts several into one mesh, so that a prop is one draw.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <vector>

namespace scenegen::mesh {

/// Placement of a shape inside its mesh: position, Euler degrees, scale.
struct Place {
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
};

Json Box(Vec3 size, const Rgba& colour, const Place& place = {}, float rounding = 0);
/// Stands on the y axis; `segments` around.
Json Cylinder(float radius, float height, const Rgba& colour, const Place& place = {}, int segments = 16,
              float rounding = 0);
Json Sphere(float radius, const Rgba& colour, const Place& place = {}, int segments = 12, int rings = 8);
/// `height` is the overall length along y.
Json Capsule(float radius, float height, const Rgba& colour, const Place& place = {}, int segments = 12);
/// A ring about the y axis: `radius` to the tube's centre.
Json Torus(float radius, float tubeRadius, const Rgba& colour, const Place& place = {}, int segments = 16,
           int tubeSegments = 8);
/// One mesh of several shapes.
Json Join(std::vector<Json> parts);
/// The same shape with `count` bites (0..3) out of the side facing `direction` (mesh space).
Json Bitten(Json description, int count, Vec3 direction, float radius = 0);

}  // namespace scenegen::mesh
