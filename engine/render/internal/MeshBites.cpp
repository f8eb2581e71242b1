/*
 * Presses up to three spherical notches into a triangle list. For each bite, a ray shot back at
 * the mesh finds the surface, Refine shortens the edges near the bite's sphere, and Carve then
 * moves the points inside it out onto the sphere. Bounds, sideways axis and radius are measured
 * once, before the first bite, while later rays are tested against the triangles already carved.
 * The list holds three vertices per triangle with no index, so its size must be a multiple of
 * three. New vertices get no computed normal, so normals have to be worked out after the bites.
 */
#include "engine/render/internal/MeshBites.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine::internal {

namespace {

struct Sphere {
    Vector3 centre;
    float radius;
};

// Swapping a and b gives the same result, so two faces that walk a shared edge in opposite
// directions get the same point. Colours are widened before adding because a byte would wrap: 200
// and 101 average to 150, rounded down.
MeshVertex Midpoint(const MeshVertex& a, const MeshVertex& b) {
    MeshVertex m;
    m.position = (a.position + b.position) * 0.5f;
    m.uv = (a.uv + b.uv) * 0.5f;
    m.color = glm::u8vec4((glm::uvec4(a.color) + glm::uvec4(b.color)) / 2u);
    return m;
}

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends; an edge of zero length is measured from
    // a, which avoids dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

/// Decided from the edge's two end points alone, so both faces sharing it agree.
bool ShouldSplit(Vector3 a, Vector3 b, const Sphere& s, float maxEdge) {
    return glm::distance(a, b) > maxEdge && DistanceToSegment(s.centre, a, b) < s.radius;
}

void Emit(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    out.insert(out.end(), {a, b, c});
}

/// Splits one triangle by the pattern of its split edges; false when none is split.
bool SplitTriangle(const MeshVertex* t, const Sphere& s, float maxEdge, std::vector<MeshVertex>& out) {
    bool split[3];
    int count = 0;
    // Edge e runs from corner e to the next, so edge 2 closes the triangle. The assignment's bool
    // is added to count as 0 or 1.
    for (int e = 0; e < 3; ++e) count += split[e] = ShouldSplit(t[e].position, t[(e + 1) % 3].position, s, maxEdge);
    if (count == 0) return false;
    // Rotate so that edge 0 (a-b) is split and, with two splits, edge 1 (b-c) is the other one.
    int r = 0;
    while (!split[r] || (count == 2 && !split[(r + 1) % 3])) ++r;
    // With edges 2 and 0 split, r stops at 2, which makes a = t[2], b = t[0] and c = t[1].
    // Rotating instead of swapping keeps the winding.
    const MeshVertex &a = t[r], &b = t[(r + 1) % 3], &c = t[(r + 2) % 3];
    const MeshVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    if (count == 1) {
        Emit(out, a, ab, c);
        Emit(out, ab, b, c);
    } else if (count == 2) {
        Emit(out, ab, b, bc);
        // Once corner b is cut off, the remaining four-sided piece is divided along a-bc. That
        // diagonal lies inside the old triangle, so no neighbour has to match it.
        Emit(out, a, ab, bc);
        Emit(out, a, bc, c);
    } else {
        Emit(out, a, ab, ca);
        Emit(out, ab, b, bc);
        Emit(out, ca, bc, c);
        Emit(out, ab, bc, ca);
    }
    return true;
}

// Each round halves the long edges that pass through the sphere, until none is longer than a third
// of the radius. With radius 1, an edge of length 10 needs five halvings to reach 0.3125. The cap
// of 12 rounds bounds the work and the growth of the list.
void Refine(std::vector<MeshVertex>& triangles, const Sphere& s) {
    const float maxEdge = s.radius / 3;
    for (int round = 0; round < 12; ++round) {
        std::vector<MeshVertex> next;
        next.reserve(triangles.size() * 2);
        bool changed = false;
        for (size_t i = 0; i < triangles.size(); i += 3)
            if (SplitTriangle(&triangles[i], s, maxEdge, next)) changed = true;
            else next.insert(next.end(), triangles.begin() + long(i), triangles.begin() + long(i) + 3);
        triangles.swap(next);
        if (!changed) return;
    }
}

// The new place depends only on the old position, so corners that coincide move together and the
// surface stays joined. With radius 1, a point 0.25 from the centre moves 0.75 further out along
// the same line.
void Carve(std::vector<MeshVertex>& triangles, const Sphere& s, Vector3 direction) {
    for (MeshVertex& v : triangles) {
        const Vector3 out = v.position - s.centre;
        const float d = glm::length(out);
        if (d >= s.radius) continue;
        // A point at the centre has no outward direction of its own, so it is pushed into the
        // mesh, against the bite's facing side.
        v.position = s.centre + (d > 1e-6f ? out / d : -direction) * s.radius;
    }
}

/// Where a line along `-direction` through `origin` first meets the surface (Möller-Trumbore).
std::optional<Vector3> FirstHit(const std::vector<MeshVertex>& triangles, Vector3 origin, Vector3 direction) {
    float nearest = std::numeric_limits<float>::max();
    const Vector3 dir = -direction;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = triangles[i].position, e1 = triangles[i + 1].position - a, e2 = triangles[i + 2].position - a;
        const Vector3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        // A determinant near zero means the ray runs parallel to the triangle or the triangle has
        // no area. Its sign is not tested, so triangles count whichever way they face.
        if (std::abs(det) < 1e-12f) continue;
        const Vector3 q = origin - a;
        const float u = glm::dot(q, p) / det;
        const Vector3 qe = glm::cross(q, e1);
        const float v = glm::dot(dir, qe) / det;
        const float t = glm::dot(e2, qe) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && t >= 0) nearest = std::min(nearest, t);
    }
    if (nearest == std::numeric_limits<float>::max()) return std::nullopt;
    return origin + dir * nearest;
}

Bounds BoundsOf(const std::vector<MeshVertex>& triangles) {
    // Starts from the first vertex, so the list must not be empty; TakeBites returns early in that
    // case.
    Bounds b{triangles[0].position, triangles[0].position};
    for (const MeshVertex& v : triangles) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

/// The axis across the bitten side along which the mesh is widest.
Vector3 AcrossAxis(const Bounds& b, Vector3 direction) {
    Vector3 best{0, 0, 0};
    float widest = -1;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 e{0, 0, 0};
        e[axis] = 1;
        const Vector3 across = e - direction * glm::dot(e, direction);
        // An axis almost parallel to the direction leaves too little to normalise well. At most
        // one axis can be that close to a unit direction, so a result is always found.
        if (glm::length(across) < 0.3f) continue;
        // This is the box's extent along the unit vector. For direction (0, 1, 0) and size (2, 1,
        // 1), y is skipped, x gives 2 and z gives 1, so x wins.
        const float width = glm::dot(glm::abs(glm::normalize(across)), b.size());
        if (width > widest) {
            widest = width;
            best = glm::normalize(across);
        }
    }
    return best;
}

}  // namespace

void TakeBites(std::vector<MeshVertex>& triangles, const BiteOptions& options) {
    if (options.count <= 0 || triangles.empty() || glm::length(options.direction) < 1e-6f) return;
    const Vector3 dir = glm::normalize(options.direction);
    const Bounds bounds = BoundsOf(triangles);
    const Vector3 across = AcrossAxis(bounds, dir);
    const float width = glm::dot(glm::abs(across), bounds.size());
    const float radius = options.radius > 0 ? options.radius : 0.28f * width;
    // Starting a full diagonal plus the radius away from the centre puts the ray's origin outside
    // the mesh's bounds.
    const float reach = glm::length(bounds.size()) + radius;
    static constexpr float OFFSETS[3] = {0.0f, -1.1f, 1.1f};  // the first bite in the middle, then either side
    for (int i = 0; i < std::min(options.count, 3); ++i) {
        const Vector3 origin = bounds.center() + across * (OFFSETS[i] * radius) + dir * reach;
        const std::optional<Vector3> surface = FirstHit(triangles, origin, dir);
        // If the ray misses, for example through a hole, the point is taken at the height of the
        // bounding box's side instead.
        const Vector3 onSurface = surface ? *surface : bounds.center() + across * (OFFSETS[i] * radius) +
                                                           dir * glm::dot(glm::abs(dir), bounds.size() * 0.5f);
        // The centre sits 0.4 radius outside the surface, so on a flat side the notch is 0.6
        // radius deep and its mouth reaches about 0.92 radius from the middle.
        const Sphere bite{onSurface + dir * (0.4f * radius), radius};
        // Carve moves existing vertices only, so a large triangle whose corners all lie outside
        // the sphere would show no bite without this step first.
        Refine(triangles, bite);
        Carve(triangles, bite, dir);
    }
}

}  // namespace engine::internal
