// A UI picture shown smaller than it is made is kept halved, like a mip level of its own, as
// often as it can be with a texel still left for every pixel; shown larger again, it is made
// again finer, and it looks the same as the whole picture would.
#include "OffscreenFixture.h"

#include "engine/render/internal/GpuResources.h"
#include "engine/ui/Ui.h"

#include <GLES3/gl31.h>

namespace render_testing {
namespace {

using namespace engine;
using engine::internal::GpuResources;
using engine::internal::HalvedPixels;
using engine::internal::Halvings;

TEST(PictureHalvings, KeepAtLeastATexelForEveryPixel) {
    struct Case {
        float texels, pixels;
        int halvings;
    };
    for (const Case& c : {Case{1000, 500, 1}, Case{1000, 501, 0}, Case{1000, 249, 2}, Case{900, 450, 1},
                          Case{2, 100, 0}, Case{64, 64, 0}, Case{1, 0.25f, 2}, Case{1, 0.3f, 1}, Case{1000, 0, 16}}) {
        SCOPED_TRACE(testing::Message() << c.texels << " texels across " << c.pixels << " pixels");
        EXPECT_EQ(Halvings(c.texels, c.pixels), c.halvings);
    }
}

TEST(PictureHalvings, EachPixelIsTheAverageOfItsSquareAndOddEdgesAverageWhatIsThere) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> rgba;
        int halfWidth, halfHeight;
        std::vector<uint8_t> half;
    };
    const std::vector<Case> cases = {
        {"two by two", 2, 2, {0, 0, 0, 0, 255, 255, 255, 255, 100, 0, 0, 255, 100, 0, 0, 255}, 1, 1,
         {114, 64, 64, 191}},
        {"three across: the last column alone", 3, 1, {10, 20, 30, 40, 30, 40, 50, 60, 7, 8, 9, 10}, 2, 1,
         {20, 30, 40, 50, 7, 8, 9, 10}},
        {"one by three: pairs down, then the last row", 1, 3, {0, 0, 0, 0, 1, 1, 1, 1, 200, 100, 50, 25}, 1, 2,
         {1, 1, 1, 1, 200, 100, 50, 25}},
        {"one by one stays", 1, 1, {9, 8, 7, 6}, 1, 1, {9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = c.width, height = c.height;
        EXPECT_EQ(HalvedPixels(c.rgba, width, height), c.half);
        EXPECT_EQ(width, c.halfWidth);
        EXPECT_EQ(height, c.halfHeight);
    }
}

/// A 64 x 64 picture in four colours: red and green on top, blue and yellow below.
std::shared_ptr<Sprite> Quadrants() {
    constexpr int SIDE = 64;
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    std::vector<uint8_t> rgba;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const uint8_t* c = colours[(y < SIDE / 2 ? 0 : 2) + (x < SIDE / 2 ? 0 : 1)];
            rgba.insert(rgba.end(), c, c + 4);
        }
    return std::make_shared<Sprite>(SIDE, SIDE, std::move(rgba));
}

/// The frame is a quarter of the UI's screen across: a picture shown at its own size in screen
/// units covers a quarter of its texels in pixels.
class PictureHalvingDrawingTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        AddCamera({0, 0, -3});
        rect = &AddImage(AddCanvas(), sprite);
    }

    /// Shows the picture `side` screen units across at the centre and tells the colours at the
    /// middles of its four quadrants match it.
    void ExpectQuadrantsShownAt(float side) {
        rect->SetSizeDelta({side, side});
        const platform::PixelImage image = Draw();
        const float dx = side / 4 / 1080, dy = side / 4 / 1920;
        EXPECT_TRUE(Near(At(image, 0.5f - dx, 0.5f - dy), Color::Red()));
        EXPECT_TRUE(Near(At(image, 0.5f + dx, 0.5f - dy), {0, 1, 0, 1}));
        EXPECT_TRUE(Near(At(image, 0.5f - dx, 0.5f + dy), {0, 0, 1, 1}));
        EXPECT_TRUE(Near(At(image, 0.5f + dx, 0.5f + dy), {1, 1, 0, 1}));
    }

    std::shared_ptr<Sprite> sprite = Quadrants();
    RectTransform* rect = nullptr;
};

TEST_F(PictureHalvingDrawingTest, APictureShownSmallThenLargeStillShowsItsPartsWhereTheyAre) {
    for (const float side : {64.0f, 128.0f, 800.0f, 64.0f}) {
        SCOPED_TRACE(testing::Message() << side << " units across");
        ExpectQuadrantsShownAt(side);
    }
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

/// The texture's size as the GPU holds it.
glm::ivec2 StoredSize(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glm::ivec2 size{0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    return size;
}

TEST_F(PictureHalvingDrawingTest, TheGpuHoldsThePictureHalvedAndMakesItFinerOnlyWhenAskedForFiner) {
    ASSERT_TRUE(target->MakeCurrent());
    GpuResources gpu;
    struct Step {
        int halvings;
        glm::ivec2 stored;
    };
    for (const Step& s : {Step{2, {16, 16}}, Step{3, {16, 16}}, Step{1, {32, 32}}, Step{2, {32, 32}}, Step{0, {64, 64}}}) {
        SCOPED_TRACE(testing::Message() << "asked for " << s.halvings << " halvings");
        EXPECT_EQ(StoredSize(gpu.TextureFor(sprite, s.halvings)), s.stored);
    }
    gpu.Release();
}

}  // namespace
}  // namespace render_testing
