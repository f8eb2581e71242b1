// The procedural shapes behind Mesh::FromDescription: each appends triangles (three vertices,
// outward faces wound clockwise seen from the front) in the shape's own space. Normals are set
// afterwards for the whole mesh.
#pragma once

#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine::internal {

/// Reads typed parameters of one description (which must outlive the reader); the first
/// problem is kept in `error`.
class ShapeParams {
public:
    ShapeParams(const Json& data, std::string* error) : data_(data), error_(error) {}
    float Positive(const char* key, float fallback);
    float NonNegative(const char* key, float fallback);
    int Count(const char* key, int fallback, int min, int max);
    Vector2 Size2(const char* key, Vector2 fallback);
    Vector3 Size3(const char* key, Vector3 fallback);
    Vector3 Vector(const char* key, Vector3 fallback);
    Vector2 Pair(const char* key, Vector2 fallback);
    Color ColorValue(const char* key, Color fallback);
    void Fail(const std::string& message);
    bool ok() const { return error_->empty(); }

private:
    const Json* Get(const char* key, bool (*check)(const Json&), const char* expected);
    const Json& data_;
    std::string* error_;
};

/// Appends the shape named by data["shape"]; false when the name or a parameter is wrong.
bool AppendShape(const Json& data, ShapeParams& params, std::vector<MeshVertex>& out);

}  // namespace engine::internal
