// Where the portrait frame sits in surfaces of every shape, and how window points map into it.
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::Letterbox;
using engine::platform::PixelRect;

struct FitCase {
    glm::ivec2 surface;
    PixelRect frame;
};

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, FitsTheLargestCentredFrameOfThePhonesShape) {
    EXPECT_EQ(Letterbox::Fit(GetParam().surface), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxFitTest,
                         ::testing::Values(FitCase{{1080, 1920}, {0, 0, 1080, 1920}},
                                           FitCase{{540, 960}, {0, 0, 540, 960}},
                                           FitCase{{1920, 1080}, {656, 0, 608, 1080}},  // bars left and right
                                           FitCase{{1080, 2400}, {0, 240, 1080, 1920}},  // bars above and below
                                           FitCase{{1, 1}, {0, 0, 1, 1}},
                                           FitCase{{0, 500}, {0, 0, 0, 0}}));

struct PointCase {
    glm::ivec2 surface;
    glm::vec2 topLeftPoint;
    glm::vec2 reference;
};

class LetterboxPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(LetterboxPointTest, MapsWindowPointsThroughTheFrameWithTheOriginAtTheBottomLeft) {
    const glm::vec2 p = Letterbox::SurfaceToReference(GetParam().topLeftPoint, GetParam().surface);
    EXPECT_NEAR(p.x, GetParam().reference.x, 0.5f);
    EXPECT_NEAR(p.y, GetParam().reference.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, LetterboxPointTest,
    ::testing::Values(PointCase{{540, 960}, {0, 0}, {0, 1920}},          // top left of a portrait window
                      PointCase{{540, 960}, {540, 960}, {1080, 0}},      // its bottom right
                      PointCase{{540, 960}, {270, 480}, {540, 960}},     // its centre
                      PointCase{{1920, 1080}, {960, 540}, {540, 960}},   // a landscape window's centre
                      PointCase{{1920, 1080}, {656, 1080}, {0, 0}},      // the frame's bottom-left corner
                      PointCase{{1920, 1080}, {100, 540}, {-987.6f, 960}}));  // on the left bar: outside

}  // namespace
