// Mesh: a triangle list with per-face normals (the flat low-poly look), texture coordinates and
// vertex colours. Meshes are immutable once made and shared through std::shared_ptr.
//
// A mesh comes from a content file or from a procedural description, in a scene field or a
// file ("meshes/tomato.json"):
//   {"shape": "cylinder", "radius": 0.5, "height": 0.15, "rounding": 0.03, "color": "#e83a2a",
//    "bites": 1}
// shapes and their parameters (defaults in brackets; sizes in units, angles in degrees):
//   box      size [1,1,1], rounding [0], roundingSegments [1]
//   sphere   radius [0.5], segments [12], rings [8]
//   cylinder radius [0.5], height [1], segments [16], rounding [0], roundingSegments [1]
//   capsule  radius [0.5], height [2] (overall), segments [12], rings [3] (per cap)
//   torus    radius [0.5] (to the tube's centre), tubeRadius [0.2], segments [16], tubeSegments [8]
//   plane    size [1,1] (x, z; facing +y)
// Round shapes stand on the y axis. Every shape also takes "color" [white], "position",
// "rotation" (Euler) and "scale". {"parts": [shape, shape, ...]} joins several shapes into one.
// "bites": n (0..3) takes n spherical notches out of the side facing "biteDirection" [0,1,0],
// each of "biteRadius" [0.3 of the size across that side], side by side, so that the bitten
// stages 1, 2 and 3 of one ingredient come from one description.
// A file may instead hold raw triangles: {"positions": [[x,y,z], ...], "triangles": [i, ...],
// "uvs": [[u,v], ...], "colors": [colour, ...]} (uvs and colours optional, one per position).
//
// A mesh made from a description keeps no vertices: it is checked and measured when described,
// and builds them again from the description when they are wanted (an upload to the GPU, after
// which they go again, or a reader); a mesh made from vertices keeps them. A bitten shape is checked when it is described and made only when
// its vertices, size or bounds are first asked for.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/math/Math.h"

#include <glm/gtc/type_precision.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
    glm::u8vec4 color{255, 255, 255, 255};
};

/// Axis-aligned box.
struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Mesh : public Asset {
public:
    /// `vertices` holds three vertices per triangle, wound clockwise seen from the front
    /// (the cross product of the first two edges points out of the front face).
    explicit Mesh(std::vector<MeshVertex> vertices);

    /// A mesh from a procedural description or raw triangles (see above); nullptr with a
    /// message in `error` when the description cannot be used. Equal descriptions share one
    /// mesh while it is in use.
    static std::shared_ptr<Mesh> FromDescription(const Json& description, std::string* error);

    /// Built again from the description when they were let go.
    const std::vector<MeshVertex>& vertices() const;
    int vertexCount() const;
    int triangleCount() const { return vertexCount() / 3; }
    /// In the mesh's own space.
    const Bounds& bounds() const;

    /// Lets the vertices go when the description can build them again (after their upload).
    void ReleaseVertices() const;
    bool holdsVertices() const { return !vertices_.empty(); }

private:
    /// Counts the vertices held and takes their bounds.
    void Measure() const;
    /// Makes the vertices from the description, and measures them if they were not yet.
    void Build() const;

    mutable std::vector<MeshVertex> vertices_;
    mutable int vertexCount_ = 0;
    mutable Bounds bounds_;
    mutable bool measured_ = true;  // false until a mesh made on first use is made
    std::shared_ptr<const Json> description_;  // null for a mesh made from vertices
};

template <>
struct AssetLoader<Mesh> {
    static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, Assets& assets);
};

/// A mesh field of a scene takes a content path or a procedural description in place.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
    static void Read(const Json& j, std::shared_ptr<Mesh>& v, LoadContext& ctx);
    static void Copy(std::shared_ptr<Mesh>& d, const std::shared_ptr<Mesh>& s, const CloneContext&) { d = s; }
};

}  // namespace engine
