// MultiplyMatrices and InvertMatrix must give GLM's results bit for bit: world matrices built
// with them feed the physics, and a recorded run replays only when every float comes out the same.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
// NaN is unequal even to itself, and one NaN can differ from another in its bits, which is why
// Same tests for it before comparing bits.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float TINY = 1e-40f;  // below the smallest normal float
// Close to the largest float, about 3.4e38, so doubling it already gives infinity.
constexpr float HUGE_VALUE = 3e38f;

// The same float, or NaN on both sides (a NaN's sign and payload are left to the compiler).
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || FloatBits(a) == FloatBits(b); }

// Fills column by column, starting over when the values run out: element i goes to column i / 4,
// row i % 4. Four values give four equal columns, while five shift the pattern by one row per
// column. The list must not be empty, as its size is the divisor.
Matrix4x4 Filled(const std::vector<float>& values) {
    Matrix4x4 m(0.0f);
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = values[static_cast<size_t>(i) % values.size()];
    return m;
}

// Scale acts first, then rotation, then translation, since GLM multiplies column vectors from the
// right.
Matrix4x4 Pose(const Vector3& position, const Vector3& degrees, const Vector3& scale) {
    return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(EulerToQuaternion(degrees)) *
           glm::scale(Matrix4x4(1.0f), scale);
}

struct Case {
    std::string name;
    Matrix4x4 a;
    Matrix4x4 b;
};

// Most inputs are picked for a spot where reordered arithmetic would show. In floats (1e8 + 1) -
// 1e8 is 0 but (1e8 - 1e8) + 1 is 1. In the overflow case row 0 adds 3e38 * 3e38, which is
// +infinity, to 3e38 * -3, which is -infinity, and so ends as NaN.
std::vector<Case> Cases() {
    return {
        {"identity by identity", Matrix4x4(1.0f), Matrix4x4(1.0f)},
        {"parent pose by child pose", Pose({3.5f, -2, 101}, {10, 200, -35}, {1, 2, 0.5f}),
         Pose({-0.25f, 0.75f, 1.3f}, {0, -90, 0}, {0.33f, 0.33f, 0.33f})},
        {"translation by rotation, zeros meeting negative values",
         glm::translate(Matrix4x4(1.0f), Vector3(-1.5f, -0.0f, -7)), glm::mat4_cast(EulerToQuaternion({0, 180, 0}))},
        {"negative zeros", Filled({-0.0f, 0.0f, -0.0f, -1}), Filled({0.0f, -0.0f, 1, -0.0f})},
        {"infinities against zeros", Filled({INF, 0.0f, -INF, 1}), Filled({0.0f, 2, -0.0f, INF})},
        {"not-a-number", Filled({NaN, 1, 2, 3}), Filled({4, NaN, 0.0f, -1})},
        {"values below the smallest normal float", Filled({TINY, -TINY, 1, 0.5f}), Filled({TINY, 1e-3f, -TINY, 2})},
        {"sums that overflow", Filled({HUGE_VALUE, HUGE_VALUE, -HUGE_VALUE, 1}), Filled({HUGE_VALUE, 2, 1, -3})},
        {"rounding that depends on the order of the sums", Filled({1e8f, 1, -1e8f, 0.1f, 3e-5f}),
         Filled({1, 1e8f, 1, 7, -2e-8f, 1})},
        {"a scale of zero (no inverse)", Pose({1, 2, 3}, {0, 45, 0}, {0, 1, 1}), Pose({0, 0, 0}, {0, 0, 0}, {0, 0, 0})},
        {"every element different", Filled({0.3f, -1.7f, 2.9f, 0.05f, 4.1f, -0.6f, 1.3f, 7.7f, -2.2f, 0.9f, 3.3f,
                                            -5.5f, 0.7f, 1.1f, -0.4f, 2.5f}),
         Filled({1.9f, 0.2f, -3.1f, 0.8f, -0.35f, 2.75f, 6.1f, -1.05f, 0.45f, -4.4f, 1.6f, 0.15f, 3.9f, -0.85f, 2.2f,
                 -7.3f})},
    };
}

// Uses EXPECT rather than ASSERT, so one run lists the differing elements together, by column and
// then row.
void ExpectSame(const Matrix4x4& got, const Matrix4x4& expected, const std::string& what) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(Same(got[col][row], expected[col][row]))
                << what << ": [" << col << "][" << row << "] is " << got[col][row] << ", GLM gives " << expected[col][row];
}

}  // namespace

// The expected product is computed by GLM in the same build, so no stored numbers have to be kept
// up to date.
TEST(MatrixArithmeticTest, ProductIsGlmsBitForBit) {
    for (const Case& c : Cases()) ExpectSame(MultiplyMatrices(c.a, c.b), c.a * c.b, c.name);
}

// Matrices without an inverse stay in: GLM divides by the determinant without checking it, and the
// infinities or NaNs that follow must match as well.
TEST(MatrixArithmeticTest, InverseIsGlmsBitForBit) {
    for (const Case& c : Cases()) {
        ExpectSame(InvertMatrix(c.a), glm::inverse(c.a), c.name + ", first");
        ExpectSame(InvertMatrix(c.b), glm::inverse(c.b), c.name + ", second");
        // Both sides start from GLM's own product, so an error in MultiplyMatrices cannot show up
        // here as one in InvertMatrix.
        ExpectSame(InvertMatrix(c.a * c.b), glm::inverse(c.a * c.b), c.name + ", product");
    }
}
