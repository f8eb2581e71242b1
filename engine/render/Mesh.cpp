#include "engine/render/Mesh.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/internal/MeshBites.h"
#include "engine/render/internal/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

using internal::ShapeParams;

// A mesh of many parts could otherwise take all memory; the largest of the game has a few thousand.
constexpr size_t MAX_VERTICES = size_t(1) << 21;

/// Flat shading: every vertex of a face takes the face's normal; faces without area are dropped.
void SetFaceNormals(std::vector<MeshVertex>& triangles) {
    size_t kept = 0;  // the faces kept move forward in place
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        const Vector3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length < 1e-10f) continue;
        const Vector3 normal = n / length;
        for (size_t k = 0; k < 3; ++k) {
            triangles[kept + k] = triangles[i + k];
            triangles[kept + k].normal = normal;
        }
        kept += 3;
    }
    triangles.resize(kept);
}

glm::u8vec4 ToBytes(const Color& c) {
    return glm::u8vec4(glm::clamp(c.ToVector(), 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Places one shape by its "position", "rotation" and "scale" and paints it its "color".
void PlaceAndPaint(std::vector<MeshVertex>& vertices, size_t first, ShapeParams& params) {
    const Vector3 position = params.Vector("position", {0, 0, 0});
    const Quaternion rotation = EulerToQuaternion(params.Vector("rotation", {0, 0, 0}));
    const Vector3 scale = params.Vector("scale", {1, 1, 1});
    const glm::u8vec4 color = ToBytes(params.ColorValue("color", Color::White()));
    // A mirroring scale turns the faces inside out; swapping two corners turns them back.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    for (size_t i = first; i < vertices.size(); ++i) {
        vertices[i].position = position + rotation * (scale * vertices[i].position);
        vertices[i].color = color;
    }
    if (mirrored)
        for (size_t i = first; i + 2 < vertices.size(); i += 3) std::swap(vertices[i + 1], vertices[i + 2]);
}

bool AppendPlacedShape(const Json& data, std::vector<MeshVertex>& out, std::string* error) {
    if (!data.is_object()) {
        *error = "a shape should be an object";
        return false;
    }
    ShapeParams params(data, error);
    const size_t first = out.size();
    if (!internal::AppendShape(data, params, out)) return false;
    PlaceAndPaint(out, first, params);
    return params.ok();
}

bool AppendParts(const Json& parts, std::vector<MeshVertex>& out, std::string* error) {
    if (!parts.is_array() || parts.empty()) {
        *error = "\"parts\" should be a list of shapes";
        return false;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!AppendPlacedShape(parts[i], out, error)) {
            *error = "part " + std::to_string(i) + ": " + *error;
            return false;
        }
        if (out.size() > MAX_VERTICES) {
            *error = "more than " + std::to_string(MAX_VERTICES) + " vertices";
            return false;
        }
    }
    return true;
}

bool ReadRawTriangles(const Json& data, std::vector<MeshVertex>& out, std::string* error) {
    const Json& positions = data["positions"];
    const Json triangles = data.value("triangles", Json::array());
    const Json uvs = data.value("uvs", Json::array());
    const Json colors = data.value("colors", Json::array());
    if (!positions.is_array() || !triangles.is_array() || triangles.size() % 3 != 0) {
        *error = "raw meshes need \"positions\" and \"triangles\" (three indices a face)";
        return false;
    }
    if (!uvs.is_array() || !colors.is_array()) {
        *error = "\"uvs\" and \"colors\" should be lists, one entry a position";
        return false;
    }
    for (const Json& index : triangles) {
        if (!index.is_number_unsigned() || index.get<size_t>() >= positions.size()) {
            *error = "a triangle index is not a position's";
            return false;
        }
        const size_t i = index.get<size_t>();
        MeshVertex v;
        Json vertex{{"position", positions[i]}, {"color", i < colors.size() ? colors[i] : Json("#ffffff")}};
        if (i < uvs.size()) vertex["uv"] = uvs[i];
        ShapeParams p(vertex, error);
        v.position = p.Vector("position", {0, 0, 0});
        v.color = ToBytes(p.ColorValue("color", Color::White()));
        v.uv = p.Pair("uv", {0, 0});
        if (!p.ok()) {
            *error = "vertex " + std::to_string(i) + ": " + *error;
            return false;
        }
        out.push_back(v);
    }
    return true;
}

bool ReadBites(const Json& data, internal::BiteOptions& bites, std::string* error) {
    ShapeParams params(data, error);
    bites.count = params.Count("bites", 0, 0, 3);
    bites.radius = params.NonNegative("biteRadius", 0);
    bites.direction = params.Vector("biteDirection", {0, 1, 0});
    if (glm::length(bites.direction) < 1e-6f) params.Fail("\"biteDirection\" should not be zero");
    return params.ok();
}

/// The mesh's triangles, with its bites taken when `withBites`; false with `error` set when the
/// description cannot be used (bites or not, every part of it is checked).
bool BuildVertices(const Json& data, bool withBites, std::vector<MeshVertex>& vertices, std::string* error) {
    if (!data.is_object()) {
        *error = "a mesh description should be an object";
        return false;
    }
    bool built = false;
    if (data.contains("parts")) built = AppendParts(data["parts"], vertices, error);
    else if (data.contains("positions")) built = ReadRawTriangles(data, vertices, error);
    else built = AppendPlacedShape(data, vertices, error);
    internal::BiteOptions bites;
    if (!built || !ReadBites(data, bites, error)) return false;
    if (withBites) internal::TakeBites(vertices, bites);
    SetFaceNormals(vertices);
    if (vertices.empty()) {
        *error = "the mesh has no faces";
        return false;
    }
    return true;
}

std::shared_ptr<Mesh> BuildMesh(const Json& data, std::string* error) {
    std::vector<MeshVertex> vertices;
    if (!BuildVertices(data, true, vertices, error)) return nullptr;
    return std::make_shared<Mesh>(std::move(vertices));
}

/// True when `a` and `b` would be written out as the same text: where == calls numbers of
/// different kinds or zeros of different signs equal, these differ (a whole number where a
/// fraction is refused, say).
bool SameText(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::array: return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameText);
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
                if (i.key() != j.key() || !SameText(*i, *j)) return false;
            return true;
        }
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return x == y && std::signbit(x) == std::signbit(y);
        }
        default: return a == b;
    }
}

bool TakesBites(const Json& data) {
    const auto bites = data.find("bites");
    return bites != data.end() && bites->is_number() && bites->get<double>() > 0;
}

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices) : vertices_(std::move(vertices)) {
    vertices_.resize(vertices_.size() / 3 * 3);
    Measure();
}

void Mesh::Measure() const {
    vertexCount_ = static_cast<int>(vertices_.size());
    measured_ = true;
    if (vertices_.empty()) return;
    bounds_ = {vertices_[0].position, vertices_[0].position};
    for (const MeshVertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

void Mesh::Build() const {
    std::string problem;
    std::vector<MeshVertex> built;
    if (BuildVertices(*description_, true, built, &problem)) {
        built.resize(built.size() / 3 * 3);
        vertices_ = std::move(built);
    }
    if (!measured_) Measure();
}

const std::vector<MeshVertex>& Mesh::vertices() const {
    if (vertices_.empty() && description_) Build();
    return vertices_;
}

int Mesh::vertexCount() const {
    if (!measured_) Build();
    return vertexCount_;
}

const Bounds& Mesh::bounds() const {
    if (!measured_) Build();
    return bounds_;
}

void Mesh::ReleaseVertices() const {
    if (description_) std::vector<MeshVertex>().swap(vertices_);
}

std::shared_ptr<Mesh> Mesh::FromDescription(const Json& description, std::string* error) {
    // Descriptions repeat across a scene (every tomato slice names the same one); equal text
    // shares one mesh for as long as anything holds it. Looked up by a hash of the description:
    // writing each one out as text to compare it cost more than making most meshes.
    static std::unordered_multimap<size_t, std::weak_ptr<Mesh>> shared;
    const size_t key = std::hash<Json>{}(description);
    for (auto [it, end] = shared.equal_range(key); it != end; ++it)
        if (auto mesh = it->second.lock(); mesh && SameText(*mesh->description_, description)) return mesh;
    std::string problem;
    std::shared_ptr<Mesh> mesh;
    if (TakesBites(description)) {
        // Taking the bites is nearly all of a bitten shape's cost, and bitten shapes are seen only
        // while the skewer is eaten: the shape is checked now, whole but unbitten, and made when
        // first wanted.
        std::vector<MeshVertex> unbitten;
        if (BuildVertices(description, false, unbitten, &problem)) {
            mesh = std::make_shared<Mesh>(std::vector<MeshVertex>());
            mesh->measured_ = false;
        }
    } else {
        mesh = BuildMesh(description, &problem);
    }
    if (!mesh) {
        if (error) *error = problem;
        return nullptr;
    }
    mesh->description_ = std::make_shared<const Json>(description);
    // Checked and measured, the shape lets its vertices go until they are uploaded: a headless
    // run never draws, and a window draws the meshes of one level at a time.
    mesh->ReleaseVertices();
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    shared.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<Mesh> AssetLoader<Mesh>::Load(const std::filesystem::path& file, Assets&) {
    Json data;
    if (!ReadJsonFile(file, data)) return nullptr;
    std::string error;
    auto mesh = Mesh::FromDescription(data, &error);
    if (!mesh) Log::Error("The mesh " + file.string() + " cannot be used: " + error);
    return mesh;
}

void FieldTraits<std::shared_ptr<Mesh>>::Read(const Json& j, std::shared_ptr<Mesh>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        v = ctx.assets().Load<Mesh>(j.get<std::string>());
        if (!v) ctx.Error("the mesh " + j.get<std::string>() + " cannot be used");
        return;
    }
    std::string error;
    v = Mesh::FromDescription(j, &error);
    if (!v) ctx.Error("the mesh description cannot be used: " + error);
}

}  // namespace engine
