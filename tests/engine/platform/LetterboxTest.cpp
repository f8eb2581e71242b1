// Where the game's screen sits in surfaces of every shape, its units, its safe part, and how
// window points map into it.
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::Letterbox;
using engine::platform::PixelRect;
using engine::platform::SafeInsets;

// Both are in pixels; the frame is given as x, y, width and height.
struct FitCase {
    glm::ivec2 surface;
    PixelRect frame;
};

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

// A surface wider than 3:4 keeps its full height and gets a frame of three quarters of that height
// in width. For 2048 x 1536 that is 1152, leaving (2048 - 1152) / 2 = 448 on each side. A surface
// without area gives an empty frame.
TEST_P(LetterboxFitTest, FillsEveryShapeUpToThreeByFourAndCentresThreeByFourInWiderOnes) {
    EXPECT_EQ(Letterbox::Fit(GetParam().surface), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxFitTest,
                         ::testing::Values(FitCase{{1080, 1920}, {0, 0, 1080, 1920}},
                                           FitCase{{540, 960}, {0, 0, 540, 960}},
                                           FitCase{{1080, 2340}, {0, 0, 1080, 2340}},   // a 19.5:9 phone: no bars
                                           FitCase{{1170, 2532}, {0, 0, 1170, 2532}},
                                           FitCase{{1536, 2048}, {0, 0, 1536, 2048}},   // a 3:4 tablet: no bars
                                           FitCase{{2048, 1536}, {448, 0, 1152, 1536}},  // landscape: bars left and right
                                           FitCase{{1920, 1080}, {555, 0, 810, 1080}},
                                           FitCase{{1, 1}, {0, 0, 1, 1}},
                                           FitCase{{0, 500}, {0, 0, 0, 0}}));

struct UnitsCase {
    // The size of the fitted screen, not of the whole surface: 1152 x 1536 is the frame that a
    // 2048 x 1536 surface gets.
    glm::ivec2 screenPixels;
    glm::vec2 units;
};

class LetterboxUnitsTest : public ::testing::TestWithParam<UnitsCase> {};

// The smaller of width / 1080 and height / 1920 is the scale, so neither axis falls below the
// reference. For 1170 x 2532 it is 1.0833, giving 1080 x 2337.2 units; for 1536 x 2048 it is
// 1.0667, giving 1440 x 1920.
TEST_P(LetterboxUnitsTest, TheReferenceFrameGrowsAlongOneAxisToTheScreensShape) {
    const glm::vec2 units = Letterbox::ScreenSize(GetParam().screenPixels);
    EXPECT_NEAR(units.x, GetParam().units.x, 0.5f);
    EXPECT_NEAR(units.y, GetParam().units.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxUnitsTest,
                         ::testing::Values(UnitsCase{{1080, 1920}, {1080, 1920}}, UnitsCase{{540, 960}, {1080, 1920}},
                                           UnitsCase{{1080, 2340}, {1080, 2340}}, UnitsCase{{1170, 2532}, {1080, 2337.2f}},
                                           UnitsCase{{1536, 2048}, {1440, 1920}}, UnitsCase{{1152, 1536}, {1440, 1920}}));

struct SafeCase {
    glm::ivec2 surface;
    SafeInsets insets;
    PixelRect safe;
};

class LetterboxSafeTest : public ::testing::TestWithParam<SafeCase> {};

// Insets count from the surface's edges, so a side bar absorbs its share first: 500 on the right
// less a bar of 448 takes 52 from the screen, leaving 1100. The origin is at the bottom, so a
// bottom inset of 102 becomes y = 102. Negative insets count as zero, and insets that leave no
// height give an empty rectangle.
TEST_P(LetterboxSafeTest, TheSafePartIsTheScreenLessTheInsetsThatReachIntoIt) {
    EXPECT_EQ(Letterbox::SafePart(GetParam().surface, GetParam().insets), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(
    Insets, LetterboxSafeTest,
    ::testing::Values(SafeCase{{1080, 1920}, {}, {0, 0, 1080, 1920}},
                      SafeCase{{1170, 2532}, {.top = 141, .bottom = 102}, {0, 102, 1170, 2289}},  // notch and home bar
                      SafeCase{{1170, 2532}, {.right = 60, .left = 40}, {40, 0, 1070, 2532}},
                      SafeCase{{2048, 1536}, {.right = 100, .left = 100}, {448, 0, 1152, 1536}},  // the bars hold the insets
                      SafeCase{{2048, 1536}, {.right = 500}, {448, 0, 1100, 1536}},
                      SafeCase{{1080, 1920}, {.top = -10, .bottom = -10}, {0, 0, 1080, 1920}},
                      SafeCase{{1080, 1920}, {.top = 1000, .bottom = 1000}, {0, 0, 0, 0}}));

struct PointCase {
    glm::ivec2 surface;
    // In surface pixels, with y growing downwards from the top edge.
    glm::vec2 topLeftPoint;
    glm::vec2 reference;
};

class LetterboxPointTest : public ::testing::TestWithParam<PointCase> {};

// The frame's offset is taken off, y is flipped and the result is divided by the pixels per unit.
// For the centre of 1920 x 1080 the scale is 0.5625: (960 - 555) / 0.5625 = 720 and (1080 - 540) /
// 0.5625 = 960.
TEST_P(LetterboxPointTest, MapsWindowPointsThroughTheFrameWithTheOriginAtTheBottomLeft) {
    const glm::vec2 p = Letterbox::SurfaceToReference(GetParam().topLeftPoint, GetParam().surface);
    EXPECT_NEAR(p.x, GetParam().reference.x, 0.5f);
    EXPECT_NEAR(p.y, GetParam().reference.y, 0.5f);
}

// Points on a bar are not clamped to the screen: x = 100 gives (100 - 555) / 0.5625 = -808.9, so a
// caller can tell that it lies outside.
INSTANTIATE_TEST_SUITE_P(
    Points, LetterboxPointTest,
    ::testing::Values(PointCase{{540, 960}, {0, 0}, {0, 1920}},          // top left of a portrait window
                      PointCase{{540, 960}, {540, 960}, {1080, 0}},      // its bottom right
                      PointCase{{540, 960}, {270, 480}, {540, 960}},     // its centre
                      PointCase{{540, 1170}, {0, 0}, {0, 2340}},         // a tall phone's top left
                      PointCase{{540, 1170}, {270, 1170}, {540, 0}},     // its bottom centre
                      PointCase{{768, 1024}, {768, 0}, {1440, 1920}},    // a tablet's top right
                      PointCase{{1920, 1080}, {960, 540}, {720, 960}},   // a landscape window's centre
                      PointCase{{1920, 1080}, {555, 1080}, {0, 0}},      // the screen's bottom-left corner
                      PointCase{{1920, 1080}, {100, 540}, {-808.9f, 960}}));  // on the left bar: outside

}  // namespace
