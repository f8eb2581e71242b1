// The screen inside targets of every shape: the scene over all of a portrait one, black bars
// beside a screen in one wider than 3:4.
#include "OffscreenFixture.h"

namespace render_testing {
namespace {

using namespace engine;

struct BoxCase {
    glm::ivec2 target;
    platform::PixelRect frame;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.target.x << "x" << c.target.y; }

class LetterboxDrawingTest : public OffscreenFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    LetterboxDrawingTest() : OffscreenFixture(GetParam().target) {}
};

TEST_P(LetterboxDrawingTest, BarsAreBlackAndTheFrameShowsTheCamerasBackground) {
    AddCamera({0, 0, 0}).backgroundColor = Color::White();
    const auto image = Draw();
    const platform::PixelRect& frame = GetParam().frame;
    EXPECT_EQ(renderer->frameRect(), frame);
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const bool inside = frame.Contains({x + 0.5f, image.height - y - 0.5f});
            const uint8_t* p = image.At(x, y);
            ASSERT_EQ(p[0], inside ? 255 : 0) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Targets, LetterboxDrawingTest,
                         ::testing::Values(BoxCase{{480, 270}, {138, 0, 203, 270}},  // landscape: bars left and right
                                           BoxCase{{270, 480}, {0, 0, 270, 480}},    // the phone's own shape
                                           BoxCase{{200, 500}, {0, 0, 200, 500}},    // a taller phone: no bars
                                           BoxCase{{300, 400}, {0, 0, 300, 400}}));  // a tablet: no bars

}  // namespace
}  // namespace render_testing
