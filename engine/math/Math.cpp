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

void Store(const Lanes& l, Vector4& v) { std::memcpy(&v, &l, sizeof l); }

/// Four of the 2 x 2 determinants GLM's inverse builds from rows `r` and `s` of columns 1 to 3,
/// in its order: (m[2][r] m[3][s] - m[3][r] m[2][s], the same again, m[1][r] m[3][s] - m[3][r] m[1][s],
/// m[1][r] m[2][s] - m[2][r] m[1][s]).
Lanes Cofactors(const Matrix4x4& m, int r, int s) {
    const Lanes a{m[2][r], m[2][r], m[1][r], m[1][r]};
    const Lanes b{m[3][s], m[3][s], m[3][s], m[2][s]};
    const Lanes c{m[3][r], m[3][r], m[3][r], m[2][r]};
    const Lanes d{m[2][s], m[2][s], m[1][s], m[1][s]};
    return a * b - c * d;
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
        Store(a0 * b[i][0] + a1 * b[i][1] + a2 * b[i][2] + a3 * b[i][3], out[i]);
    }
    return out;
}

Matrix4x4 InvertMatrix(const Matrix4x4& m) {
    const Lanes fac0 = Cofactors(m, 2, 3), fac1 = Cofactors(m, 1, 3), fac2 = Cofactors(m, 1, 2);
    const Lanes fac3 = Cofactors(m, 0, 3), fac4 = Cofactors(m, 0, 2), fac5 = Cofactors(m, 0, 1);
    const auto row = [&m](int j) { return Lanes{m[1][j], m[0][j], m[0][j], m[0][j]}; };
    const Lanes vec0 = row(0), vec1 = row(1), vec2 = row(2), vec3 = row(3);
    const Lanes signA{+1, -1, +1, -1};
    const Lanes signB{-1, +1, -1, +1};
    const Lanes inv0 = (vec1 * fac0 - vec2 * fac1 + vec3 * fac2) * signA;
    const Lanes inv1 = (vec0 * fac0 - vec2 * fac3 + vec3 * fac4) * signB;
    const Lanes inv2 = (vec0 * fac1 - vec1 * fac3 + vec3 * fac5) * signA;
    const Lanes inv3 = (vec0 * fac2 - vec1 * fac4 + vec2 * fac5) * signB;
    const Lanes dot = LanesOf(m[0]) * Lanes{inv0[0], inv1[0], inv2[0], inv3[0]};
    const float oneOverDeterminant = 1.0f / ((dot[0] + dot[1]) + (dot[2] + dot[3]));
    Matrix4x4 out;
    Store(inv0 * oneOverDeterminant, out[0]);
    Store(inv1 * oneOverDeterminant, out[1]);
    Store(inv2 * oneOverDeterminant, out[2]);
    Store(inv3 * oneOverDeterminant, out[3]);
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
