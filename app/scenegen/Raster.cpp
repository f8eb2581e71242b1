/*
 * Turns geometric shapes into blended pixels by evaluating distance functions, with no stored
 * outlines. Each primitive or combining call returns a new Shape whose lambda holds copies of its
 * operands' functions, so a composite stays valid after its parts are gone. A box travels with
 * each distance, and Canvas::Fill samples only near that box, so code that enlarges a shape must
 * enlarge its box too or the fill is cut off. Fill asks Paint::At for a straight colour and blends
 * it in premultiplied form, which ToRgba8 undoes at the end. Fills cover earlier ones, so call
 * order is the layer order.
 */
#include "app/scenegen/Raster.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenegen::raster {

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

/// Turns `p` about `centre` by -degrees, into the shape's own unturned frame.
Vec2 Unturn(Vec2 p, Vec2 centre, float degrees) {
    // The negated angle is the inverse turn. With y down, degrees = 90 maps the offset (0, 1),
    // just below the centre, to (1, 0): the shape's own right end therefore shows at the bottom, a
    // clockwise turn.
    const float a = -degrees * DEG;
    const Vec2 d = p - centre;
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // The clamp keeps the nearest point between the ends. When a equals b the length is zero, and
    // t = 0 avoids the division and measures to a.
    const float t = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * t);
}

Vec2 Min(Vec2 a, Vec2 b) { return glm::min(a, b); }
Vec2 Max(Vec2 a, Vec2 b) { return glm::max(a, b); }

}  // namespace

// ---- combining --------------------------------------------------------------------------------

Shape Shape::Union(const Shape& o) const {
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::min(a(p), b(p)); }, Min(min_, o.min_),
                 Max(max_, o.max_));
}

// Negating the other distance swaps its inside and outside. Cutting can't enlarge this shape, so
// its box stays as it is.
Shape Shape::Subtract(const Shape& o) const {
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, min_, max_);
}

Shape Shape::Intersect(const Shape& o) const {
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), b(p)); }, Max(min_, o.min_),
                 Min(max_, o.max_));
}

// Taking the absolute value measures from the edge on both sides. At width 4, a point 1 inside
// gives 1 - 2 = -1 and is painted; one 3 outside gives 3 - 2 = 1 and is not.
Shape Shape::Outline(float width) const {
    const float half = width / 2;
    return Shape([a = distance_, half](Vec2 p) { return std::abs(a(p)) - half; }, min_ - Vec2(half), max_ + Vec2(half));
}

// A negative amount leaves the box at its old size, which is larger than needed but still encloses
// the shape.
Shape Shape::Grown(float amount) const {
    return Shape([a = distance_, amount](Vec2 p) { return a(p) - amount; }, min_ - Vec2(std::max(amount, 0.0f)),
                 max_ + Vec2(std::max(amount, 0.0f)));
}

Shape Shape::Moved(Vec2 offset) const {
    return Shape([a = distance_, offset](Vec2 p) { return a(p - offset); }, min_ + offset, max_ + offset);
}

// ---- primitives -------------------------------------------------------------------------------

Shape Circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return glm::length(p - c) - r; }, c - Vec2(r), c + Vec2(r));
}

Shape Ellipse(Vec2 c, Vec2 radii, float degrees) {
    // A square box of the longer half-axis holds the ellipse at any angle.
    const float reach = std::max(radii.x, radii.y);
    return Shape(
        [c, radii, degrees](Vec2 p) {
            const Vec2 q = Unturn(p, c, degrees);
            // k0 is 1 on the edge. For radii (4, 2) and q = (6, 0), k0 is 1.5 and k1 is 0.375,
            // giving 1.5 * 0.5 / 0.375 = 2. Only the centre makes k1 zero, hence the fallback
            // below.
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            // Close to exact near the edge, which is all the anti-aliasing needs.
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
        },
        c - Vec2(reach), c + Vec2(reach));
}

Shape RoundRect(Vec2 c, Vec2 half, float radius, float degrees) {
    const float reach = glm::length(half);
    // Capping the radius keeps the inner rectangle, half - radius, from turning negative.
    radius = std::min({radius, half.x, half.y});
    return Shape(
        [c, half, radius, degrees](Vec2 p) {
            // The absolute value folds the four corners into one. With half (5, 3), radius 1 and
            // an offset of (7, 0), q is (3, -2) and the result is 3 + 0 - 1 = 2, the true gap to
            // the side.
            const Vec2 q = glm::abs(Unturn(p, c, degrees)) - (half - Vec2(radius));
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        c - Vec2(reach), c + Vec2(reach));
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape([a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, Min(a, b) - Vec2(radius),
                 Max(a, b) + Vec2(radius));
}

Shape Polygon(std::vector<Vec2> points) {
    // An empty list gets a point box at the origin, and its distance stays at 1e9, so nothing is
    // painted.
    Vec2 lo = points.empty() ? Vec2(0) : points[0], hi = lo;
    for (const Vec2& v : points) {
        lo = Min(lo, v);
        hi = Max(hi, v);
    }
    return Shape(
        [points = std::move(points)](Vec2 p) {
            float d = 1e9f;
            // Flips at each edge the ray crosses, so doubly covered areas count as outside. A
            // horizontal edge fails the y test first, which keeps its zero height out of the
            // division.
            bool inside = false;
            // j trails i and starts at the last point, which brings in the closing edge.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                d = std::min(d, SegmentDistance(p, a, b));
                // Even-odd crossing of a ray towards +x.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -d : d;
        },
        lo, hi);
}

Shape Ring(Vec2 c, float inner, float outer) {
    // With inner 4 and outer 6, mid is 5 and half is 1, so a point 5.5 from the centre gives 0.5 -
    // 1 = -0.5, inside the band.
    const float mid = (inner + outer) / 2, half = (outer - inner) / 2;
    return Shape([c, mid, half](Vec2 p) { return std::abs(glm::length(p - c) - mid) - half; }, c - Vec2(outer),
                 c + Vec2(outer));
}

// ---- painting ---------------------------------------------------------------------------------

Rgba Paint::At(Vec2 p) const {
    const Vec2 axis = end - start;
    const float len2 = glm::dot(axis, axis);
    if (len2 <= 0) return from;
    // Pixels beyond either end of the gradient keep that end's colour.
    const float t = std::clamp(glm::dot(p - start, axis) / len2, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    // The floor lets a softness of zero give a hard edge without dividing by zero.
    const float edge = std::max(softness, 1e-3f);
    // The box is widened for the soft edge, then cut to the canvas; a shape wholly outside leaves
    // the loops nothing to visit.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.boundsMin().x - edge)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.boundsMin().y - edge)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.boundsMax().x + edge)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.boundsMax().y + edge)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage is one half on the edge itself. At softness 1 it falls from 1 at distance
            // -0.5 to 0 at 0.5; at softness 4 the ramp runs from -2 to 2.
            const float coverage = std::clamp(0.5f - shape.DistanceAt(p) / edge, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Rgba c = paint.At(p);
            const float a = c.a * coverage;
            float* dst = &premultiplied_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
            // Source-over blending: the straight colour is multiplied by a here, while dst already
            // holds its alpha.
            dst[0] = c.r * a + dst[0] * (1 - a);
            dst[1] = c.g * a + dst[1] * (1 - a);
            dst[2] = c.b * a + dst[2] * (1 - a);
            dst[3] = a + dst[3] * (1 - a);
        }
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(premultiplied_.size());
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < premultiplied_.size(); i += 4) {
        const float a = premultiplied_[i + 3];
        // Half-opaque red is held as 0.5 and comes back as 0.5 * 2 = 1, or 255. Nearly transparent
        // pixels become black instead of dividing by almost zero.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] = byte(premultiplied_[i] * inv);
        out[i + 1] = byte(premultiplied_[i + 1] * inv);
        out[i + 2] = byte(premultiplied_[i + 2] * inv);
        out[i + 3] = byte(a);
    }
    return out;
}

}  // namespace scenegen::raster
