// Math types of the engine: thin names over GLM.
// Coordinates: +x right, +y up, +z forward. Euler angles are degrees, applied about z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// RGBA colour, four floats in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    Vector4 ToVector() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Vectors {
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Zero{0, 0, 0};
}  // namespace Vectors

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

/// Rotation from Euler degrees, applied about z, then x, then y.
inline Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qy = glm::angleAxis(r.y, Vectors::Up);
    const Quaternion qx = glm::angleAxis(r.x, Vectors::Right);
    const Quaternion qz = glm::angleAxis(r.z, Vectors::Forward);
    return qy * qx * qz;
}

/// `a * b`, bit for bit as GLM's product gives it (each column the same multiplications and
/// additions in the same order, signed zeros and non-finite values alike), four lanes at a time:
/// the world matrices of moving hierarchies are rebuilt at every step.
Matrix4x4 MultiplyMatrices(const Matrix4x4& a, const Matrix4x4& b);
/// `glm::inverse(m)`, bit for bit in the same way: a world position set under a parent goes
/// through the parent's inverse at every frame of a tween.
Matrix4x4 InvertMatrix(const Matrix4x4& m);

/// Euler degrees (each in 0..360) of a rotation, inverse of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& q);

/// Wraps an angle in degrees to -180..180.
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// The bits of a float as they are stored (std::bit_cast is missing from the web build's library).
inline uint32_t FloatBits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace engine
