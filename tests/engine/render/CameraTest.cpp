// The camera's field of view on every picture shape: the width in view of a 9:16 phone stays
// whole on taller phones, and wider pictures keep the height in view.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Camera;

float HalfTangent(float degrees) { return std::tan(degrees * 3.14159265f / 360.0f); }

struct ShapeCase {
    const char* name;
    float aspect;
    float verticalDegrees;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class CameraShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CameraShapeTest, NarrowPicturesKeepTheHorizontalFieldAndWideOnesTheVertical) {
    Camera camera;
    camera.fieldOfView = 60;
    const float vertical = camera.VerticalFieldOfViewFor(GetParam().aspect);
    EXPECT_NEAR(vertical, GetParam().verticalDegrees, 0.05f);
    // The horizontal field never falls below the 9:16 phone's.
    EXPECT_GE(HalfTangent(vertical) * GetParam().aspect, HalfTangent(60) * 9.0f / 16.0f - 1e-5f);
    // The projection spans the same field.
    const float yScale = camera.projectionMatrix(GetParam().aspect)[1][1];
    EXPECT_NEAR(1.0f / yScale, HalfTangent(vertical), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraShapeTest,
                         ::testing::Values(ShapeCase{"phone 9:16", 9.0f / 16.0f, 60.0f},
                                           ShapeCase{"tall phone 9:19.5", 1080.0f / 2340.0f, 70.26f},
                                           ShapeCase{"taller phone 1170x2532", 1170.0f / 2532.0f, 70.20f},
                                           ShapeCase{"phone 9:21", 9.0f / 21.0f, 74.31f},
                                           ShapeCase{"tablet 3:4", 0.75f, 60.0f},
                                           ShapeCase{"landscape", 16.0f / 9.0f, 60.0f}));

}  // namespace
