#include "engine/math/Math.h"

namespace engine {

namespace {
// Four floats in one register; arithmetic on them works lane by lane, exactly as on single floats.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

Lanes LanesOf(const Vector4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

Matrix4x4 MultiplyMatrices(const Matrix4x4& a, const Matrix4x4& b) {
    const Lanes a0 = LanesOf(a[0]), a1 = LanesOf(a[1]), a2 = LanesOf(a[2]), a3 = LanesOf(a[3]);
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i) {
        // GLM's order: ((a0 * b0 + a1 * b1) + a2 * b2) + a3 * b3.
        const Lanes column = a0 * b[i][0] + a1 * b[i][1] + a2 * b[i][2] + a3 * b[i][3];
        std::memcpy(&out[i], &column, sizeof column);
    }
    return out;
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
    // R = Ry * Rx * Rz. Element (row 1, col 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
