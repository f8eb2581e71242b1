/*
 * Turns a JSON description into a list of triangles. AppendShape picks a builder by name; the
 * builder reads its parameters through ShapeParams and appends triangles only if no problem has
 * been recorded, so a failed shape leaves the output as it was. Round shapes describe a profile
 * and have Lathe turn it about the y axis, while the box and the plane are made of grids by
 * GridFace. A bad parameter yields its fallback and reading goes on, so the arithmetic between the
 * reads always has usable numbers and one ok() check before building is enough.
 */
#include "engine/render/internal/MeshShapes.h"

#include "engine/core/ReflectionImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::internal {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

void Triangle(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Sets position and texture coordinates only; the normal and colour keep their defaults.
MeshVertex At(Vector3 position, Vector2 uv) {
    MeshVertex v;
    v.position = position;
    v.uv = uv;
    return v;
}

// ---- round shapes: a profile (distance from the y axis, height) turned about the y axis ----

/// The profile runs from the bottom to the top with the solid on its inner side.
void Lathe(const std::vector<Vector2>& profile, int segments, std::vector<MeshVertex>& out) {
    // Each pair of neighbouring points makes one band of `segments` quads, so fewer than two
    // points make nothing. The default sphere has 9 points and 8 bands: 6 full bands of 24
    // triangles and 2 bands of 12 at the poles, 168 in all.
    const size_t n = profile.size();
    // The last segment closes on exactly the first one's points, so the seam has no gap. Each
    // angle's cosine and sine once, not at every corner of every face.
    std::vector<Vector2> around(static_cast<size_t>(segments) + 1);
    for (int j = 0; j <= segments; ++j) {
        const float angle = j == segments ? 0.0f : TAU * float(j) / float(segments);
        around[static_cast<size_t>(j)] = {std::cos(angle), std::sin(angle)};
    }
    auto point = [&around](Vector2 p, int j) {
        const Vector2 turn = around[static_cast<size_t>(j)];
        return Vector3(p.x * turn.x, p.y, p.x * turn.y);
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector2 p0 = profile[i], p1 = profile[i + 1];
        // v follows the index of the point, not the length along the profile. A sharp cylinder has
        // 4 points at v 0, 1/3, 2/3 and 1, so its side shows the middle third of the picture and
        // each cap another third.
        const float v0 = float(i) / float(n - 1), v1 = float(i + 1) / float(n - 1);
        for (int j = 0; j < segments; ++j) {
            // On the last segment u1 is 1 although the position is that of u 0. Taking u 0 there
            // would squeeze the whole picture backwards into that segment.
            const float u0 = float(j) / float(segments), u1 = float(j + 1) / float(segments);
            const MeshVertex a = At(point(p0, j), {u0, v0});
            const MeshVertex b = At(point(p1, j), {u0, v1});
            const MeshVertex c = At(point(p1, j + 1), {u1, v1});
            const MeshVertex d = At(point(p0, j + 1), {u1, v0});
            if (p1.x > 1e-6f) Triangle(out, a, b, c);  // at the axis b and c meet
            // Where p0 lies on the axis a and d are the same point, and this triangle would have
            // no area.
            if (p0.x > 1e-6f) Triangle(out, a, c, d);
        }
    }
}

/// Quarter (or wider) arc of `radius` about `centre`, from angle `from` to `to` (radians), `steps` pieces.
void Arc(std::vector<Vector2>& profile, Vector2 centre, float radius, float from, float to, int steps) {
    // Adds steps + 1 points, both ends included, so `steps` must be at least 1 for the division.
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * float(i) / float(steps);
        profile.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
    }
}

constexpr float QUARTER = std::numbers::pi_v<float> / 2;

void Sphere(ShapeParams& p, std::vector<MeshVertex>& out) {
    const float radius = p.Positive("radius", 0.5f);
    const int segments = p.Count("segments", 12, 3, 256);
    const int rings = p.Count("rings", 8, 2, 256);
    std::vector<Vector2> profile;
    Arc(profile, {0, 0}, radius, -QUARTER, QUARTER, rings);
    // The cosine of a quarter turn is not exactly 0 in floats. Setting it puts all points of a
    // pole in one place.
    profile.front().x = profile.back().x = 0;
    if (p.ok()) Lathe(profile, segments, out);
}

void Cylinder(ShapeParams& p, std::vector<MeshVertex>& out) {
    const float radius = p.Positive("radius", 0.5f);
    const float height = p.Positive("height", 1.0f);
    // Keeps the two rounded edges from overlapping and the arc centres from crossing the axis:
    // with radius 0.5 and height 1, a rounding of 0.8 becomes 0.5.
    const float rounding = std::min({p.NonNegative("rounding", 0), radius, height / 2});
    const int steps = p.Count("roundingSegments", 1, 1, 32);
    const int segments = p.Count("segments", 16, 3, 256);
    const float h = height / 2;
    // Starting and ending on the axis is what closes the bottom and top with caps.
    std::vector<Vector2> profile{{0, -h}};
    if (rounding > 0) {
        Arc(profile, {radius - rounding, -h + rounding}, rounding, -QUARTER, 0, steps);
        Arc(profile, {radius - rounding, h - rounding}, rounding, 0, QUARTER, steps);
    } else {
        profile.insert(profile.end(), {{radius, -h}, {radius, h}});
    }
    profile.push_back({0, h});
    if (p.ok()) Lathe(profile, segments, out);
}

void Capsule(ShapeParams& p, std::vector<MeshVertex>& out) {
    const float radius = p.Positive("radius", 0.5f);
    // The height includes both round ends. Radius 0.5 and height 2 leave the end centres at y -0.5
    // and 0.5, with a straight part 1 high between them; any height below 1 is raised to 1, which
    // leaves a sphere.
    const float height = std::max(p.Positive("height", 2.0f), 2 * radius);
    const int segments = p.Count("segments", 12, 3, 256);
    // Rings of each half, not of the whole capsule.
    const int rings = p.Count("rings", 3, 1, 128);
    const float straight = height / 2 - radius;
    std::vector<Vector2> profile;
    Arc(profile, {0, -straight}, radius, -QUARTER, 0, rings);
    Arc(profile, {0, straight}, radius, 0, QUARTER, rings);
    profile.front().x = profile.back().x = 0;
    if (p.ok()) Lathe(profile, segments, out);
}

void Torus(ShapeParams& p, std::vector<MeshVertex>& out) {
    const float radius = p.Positive("radius", 0.5f);
    // A tube no thicker than the radius keeps the profile at x >= 0, so the surface doesn't pass
    // through the axis.
    const float tube = std::min(p.Positive("tubeRadius", 0.2f), radius);
    const int segments = p.Count("segments", 16, 3, 256);
    const int tubeSegments = p.Count("tubeSegments", 8, 3, 256);
    // Counter-clockwise round the tube keeps the solid on the profile's inner side.
    std::vector<Vector2> profile;
    Arc(profile, {radius, 0}, tube, -std::numbers::pi_v<float>, std::numbers::pi_v<float>, tubeSegments);
    // The sine differs slightly between -pi and pi in floats; copying the point closes the tube
    // without a gap.
    profile.back() = profile.front();
    if (p.ok()) Lathe(profile, segments, out);
}

// ---- flat-sided shapes: grids on the faces of a box ----

/// Grid lines along one axis of half-size `h`: the edges, and the bevel zones when rounded.
std::vector<float> GridLines(float h, float rounding, int steps) {
    // With h 0.5, rounding 0.1 and one step the lines are -0.5, -0.4, 0.4 and 0.5. Without
    // rounding each edge comes out twice, and with rounding equal to h the middle line does;
    // `unique` drops those repeats, which would make cells of no width.
    std::vector<float> lines;
    for (int i = 0; i <= steps; ++i) lines.push_back(-h + rounding * float(i) / float(steps));
    for (int i = 0; i <= steps; ++i) lines.push_back(h - rounding + rounding * float(i) / float(steps));
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

struct Face {
    Vector3 normal, u, v;  // grid axes: cross(u, v) == normal, so the faces wind outwards
    Vector3 up;            // the picture's up on this face; its right is cross(normal, up)
};

// Plane takes the upward face by its index 2, so the order of the entries matters.
constexpr Face BOX_FACES[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
};

/// Moves a point of the sharp box onto the rounded box: the inner box grown by `rounding`.
Vector3 RoundCorner(Vector3 p, Vector3 half, float rounding) {
    if (rounding <= 0) return p;
    // For half sizes of 0.5 and rounding 0.1 the corner (0.5, 0.5, 0.5) has its inner point at 0.4
    // on each axis; the offset is cut from 0.173 to 0.1 long, which gives about 0.458 on each. A
    // point in the flat middle of a face is already 0.1 from the inner box and stays put.
    const Vector3 inner = glm::clamp(p, -(half - rounding), half - rounding);
    const Vector3 out = p - inner;
    const float length = glm::length(out);
    return length > 1e-7f ? inner + out * (rounding / length) : p;
}

void GridFace(const Face& f, Vector3 half, float rounding, int steps, std::vector<MeshVertex>& out) {
    // The face axes are unit vectors along x, y or z, so each dot product picks the box's half
    // size along that axis.
    const float hu = glm::dot(glm::abs(f.u), half), hv = glm::dot(glm::abs(f.v), half);
    const float hn = glm::dot(glm::abs(f.normal), half);
    // Also protects the divisions below, since `right` and `up` lie along the same two axes as u
    // and v.
    if (hu <= 0 || hv <= 0) return;
    const std::vector<float> us = GridLines(hu, rounding, steps), vs = GridLines(hv, rounding, steps);
    // Texture coordinates run 0..1 across the face as seen from outside, v up.
    const Vector3 right = glm::cross(f.normal, f.up);
    const float hr = glm::dot(glm::abs(right), half), hup = glm::dot(glm::abs(f.up), half);
    auto vertex = [&](float s, float t) {
        // The coordinates come from the sharp box, before rounding moves the point, so the picture
        // spans the whole face, bevels included.
        const Vector3 p = f.normal * hn + f.u * s + f.v * t;
        const Vector2 uv(glm::dot(p, right) / (2 * hr) + 0.5f, glm::dot(p, f.up) / (2 * hup) + 0.5f);
        return At(RoundCorner(p, half, rounding), uv);
    };
    // Each grid point once; up to four faces meet at it.
    std::vector<MeshVertex> grid;
    grid.reserve(us.size() * vs.size());
    for (const float u : us)
        for (const float v : vs) grid.push_back(vertex(u, v));
    // Relies on the fill order above, with v running fastest.
    const auto at = [&](size_t i, size_t j) -> const MeshVertex& { return grid[i * vs.size() + j]; };
    for (size_t i = 0; i + 1 < us.size(); ++i)
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
            Triangle(out, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            Triangle(out, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

void Box(ShapeParams& p, std::vector<MeshVertex>& out) {
    const Vector3 half = p.Size3("size", {1, 1, 1}) * 0.5f;
    // No more than half the thinnest side: a 1 x 1 x 0.2 box is rounded by 0.1 at most.
    const float rounding = std::min({p.NonNegative("rounding", 0), half.x, half.y, half.z});
    const int steps = p.Count("roundingSegments", 1, 1, 32);
    if (!p.ok()) return;
    for (const Face& f : BOX_FACES) GridFace(f, half, rounding, steps, out);
}

void Plane(ShapeParams& p, std::vector<MeshVertex>& out) {
    const Vector2 size = p.Size2("size", {1, 1});
    if (!p.ok()) return;
    const Vector3 half(size.x / 2, 0, size.y / 2);
    // Half height 0 puts the face at y = 0. No rounding and one step give two grid lines each way,
    // so the plane is one quad of two triangles, facing +y only.
    GridFace(BOX_FACES[2], half, 0, 1, out);
}

}  // namespace

// ---- parameters ----

namespace {
bool IsFloat(const Json& v) { return v.is_number() && internal::NumberFits<float>(v); }
}  // namespace

// Returns null both for an absent key and for a wrong value, and callers use their fallback for
// either; only the wrong value records an error. The result points into the description. `check`
// is a plain function pointer, so the lambdas passed here can't capture anything.
const Json* ShapeParams::Get(const char* key, bool (*check)(const Json&), const char* expected) {
    auto it = data_.find(key);
    if (it == data_.end()) return nullptr;
    if (!check(*it)) {
        Fail(std::string("\"") + key + "\" should be " + expected);
        return nullptr;
    }
    return &*it;
}

void ShapeParams::Fail(const std::string& message) {
    // ok() reads this same string, so text left in it by the caller before reading starts counts
    // as a failure too.
    if (error_->empty()) *error_ = message;
}

float ShapeParams::NonNegative(const char* key, float fallback) {
    const Json* j = Get(key, [](const Json& v) { return IsFloat(v) && v.get<float>() >= 0; }, "a number of 0 or more");
    return j ? j->get<float>() : fallback;
}

float ShapeParams::Positive(const char* key, float fallback) {
    const Json* j = Get(key, [](const Json& v) { return IsFloat(v) && v.get<float>() > 0; }, "a positive number");
    return j ? j->get<float>() : fallback;
}

int ShapeParams::Count(const char* key, int fallback, int min, int max) {
    // A number written as 12.0 is refused, because the JSON library stores it as floating point.
    const Json* j = Get(key, [](const Json& v) { return v.is_number_integer(); }, "a whole number");
    if (!j) return fallback;
    const int64_t n = j->get<int64_t>();
    // Compared at 64 bits, before the cast: 4294967308 would otherwise be cut down to 12 and pass.
    if (n < min || n > max) {
        Fail(std::string("\"") + key + "\" should be from " + std::to_string(min) + " to " + std::to_string(max));
        return fallback;
    }
    return static_cast<int>(n);
}

Vector3 ShapeParams::Vector(const char* key, Vector3 fallback) {
    const Json* j = Get(key, [](const Json& v) {
        return v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), IsFloat);
    }, "[x, y, z]");
    return j ? Vector3((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()) : fallback;
}

Vector2 ShapeParams::Pair(const char* key, Vector2 fallback) {
    const Json* j = Get(key, [](const Json& v) {
        return v.is_array() && v.size() == 2 && std::all_of(v.begin(), v.end(), IsFloat);
    }, "[u, v]");
    return j ? Vector2((*j)[0].get<float>(), (*j)[1].get<float>()) : fallback;
}

Vector3 ShapeParams::Size3(const char* key, Vector3 fallback) {
    const Vector3 s = Vector(key, fallback);
    // The faulty size is still returned, so the caller must look at ok() before using it.
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) Fail(std::string("\"") + key + "\" should be positive");
    return s;
}

Vector2 ShapeParams::Size2(const char* key, Vector2 fallback) {
    const Json* j = Get(key, [](const Json& v) {
        return v.is_array() && v.size() == 2 && IsFloat(v[0]) && IsFloat(v[1]) && v[0].get<float>() > 0 &&
               v[1].get<float>() > 0;
    }, "[width, depth], both positive");
    return j ? Vector2((*j)[0].get<float>(), (*j)[1].get<float>()) : fallback;
}

Color ShapeParams::ColorValue(const char* key, Color fallback) {
    auto it = data_.find(key);
    if (it == data_.end()) return fallback;
    // The core's colour reader reports through a load context; a colour loads no assets, so an
    // empty store stands in for the content folder.
    struct Reporter final : LoadContext {
        explicit Reporter(ShapeParams& p) : params(p) {}
        void Error(const std::string& m) override { params.Fail("\"color\": " + m); }
        // Runs the work at once, while the local colour that it may refer to still exists.
        void Defer(std::function<void()> f) override { f(); }
        GameObject* ResolveObject(int64_t) override { return nullptr; }
        Assets& assets() override { return none; }
        ShapeParams& params;
        Assets none{std::filesystem::path()};
    } reporter(*this);
    Color c = fallback;
    internal::ReadColor(*it, c, reporter);
    return c;
}

bool AppendShape(const Json& data, ShapeParams& params, std::vector<MeshVertex>& out) {
    using Builder = void (*)(ShapeParams&, std::vector<MeshVertex>&);
    static const std::pair<const char*, Builder> SHAPES[] = {
        {"box", Box}, {"sphere", Sphere}, {"cylinder", Cylinder}, {"capsule", Capsule}, {"torus", Torus}, {"plane", Plane},
    };
    const auto shape = data.find("shape");
    // Asking a value of another type for a string would throw, so the type is checked first.
    if (shape != data.end() && !shape->is_string()) {
        params.Fail(std::string("\"shape\" should be a name, not ") + shape->type_name());
        return false;
    }
    // A missing "shape" becomes an empty name, matches nothing and ends in the unknown shape
    // error.
    const std::string name = shape == data.end() ? std::string() : shape->get<std::string>();
    for (const auto& [shapeName, build] : SHAPES)
        if (name == shapeName) {
            build(params, out);
            return params.ok();
        }
    params.Fail("unknown shape \"" + name + "\" (box, sphere, cylinder, capsule, torus, plane)");
    return false;
}

}  // namespace engine::internal
