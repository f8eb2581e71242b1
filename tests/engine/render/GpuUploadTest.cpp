// Pictures from files are decoded for their upload only (none while nothing is drawn) and
// meshes let their vertices go after it: the GPU holds the only copy, and a new context decodes
// and builds them again.
#include "OffscreenFixture.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Ui.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>

namespace render_testing {
namespace {

using namespace engine;

/// A 2 x 2 picture: red and green on top, blue and yellow below.
std::string WriteQuadrants(const std::filesystem::path& file) {
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    EXPECT_NE(stbi_write_png(file.string().c_str(), 2, 2, 4, rgba, 2 * 4), 0);
    return file.string();
}

/// A scene showing one picture file twice: as a material's texture on a plane (left half of the
/// frame) and as a UI image (right half).
class GpuUploadTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        const std::string file = WriteQuadrants(ctx.dataDir() / "quadrants.png");
        texture = ctx.engine().assets().Load<Texture2D>(file);
        sprite = ctx.engine().assets().Load<Sprite>(file);
        ASSERT_TRUE(texture && sprite);

        AddCamera({0, 0, -3});
        auto material = MakeMaterial("Unlit", Color::White());
        material->SetTexture("_MainTex", texture);
        mesh = AddMesh(R"({"shape": "plane", "size": [1, 1]})", material, {-0.5f, 0, 0}, {-90, 0, 0})
                   .GetComponent<MeshFilter>()
                   ->mesh();

        RectTransform& rect = AddImage(AddCanvas(), sprite);
        rect.SetSizeDelta({400, 400});
        rect.SetAnchoredPosition({270, 0});
    }

    bool HoldsPixels() const { return texture->source().holdsPixels() || sprite->source().holdsPixels(); }
    bool HoldsCpuCopies() const { return HoldsPixels() || mesh->holdsVertices(); }

    /// Each picture shows its four colours at its texels' centres.
    static void ExpectBothDrawn(const platform::PixelImage& image) {
        const Color quadrants[] = {Color::Red(), {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        struct Place {
            float left, right, top, bottom;
        };
        for (const Place& p : {Place{0.125f, 0.375f, 0.428f, 0.572f}, Place{0.657f, 0.843f, 0.448f, 0.552f}}) {
            EXPECT_TRUE(Near(At(image, p.left, p.top), quadrants[0]));
            EXPECT_TRUE(Near(At(image, p.right, p.top), quadrants[1]));
            EXPECT_TRUE(Near(At(image, p.left, p.bottom), quadrants[2]));
            EXPECT_TRUE(Near(At(image, p.right, p.bottom), quadrants[3]));
        }
    }

    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Mesh> mesh;
};

TEST_F(GpuUploadTest, NothingIsDecodedUntilTheFirstDraw) {
    renderer->SetAutoRender(false);
    ctx.StepFrames(3);
    EXPECT_FALSE(HoldsPixels());
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(sprite->size(), Vector2(2, 2));
    ExpectBothDrawn(Draw());
}

TEST_F(GpuUploadTest, TheGpuCopyIsTheOnlyOneAndANewContextMakesItAgain) {
    EXPECT_FALSE(mesh->holdsVertices()) << "built again for their upload";
    const platform::PixelImage first = Draw();
    ExpectBothDrawn(first);
    EXPECT_FALSE(HoldsCpuCopies());

    auto other = platform::OffscreenContext::Create(TARGET_SIZE);
    ASSERT_TRUE(other);
    renderer->AttachContext(other.get());
    ASSERT_TRUE(renderer->Draw());
    EXPECT_EQ(other->ReadPixels().rgba, first.rgba);
    EXPECT_FALSE(HoldsCpuCopies());

    renderer->AttachContext(target.get());  // the first context's copies were released with it
    EXPECT_EQ(Draw().rgba, first.rgba);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(GpuUploadTest, AFileGoneBeforeItsUploadDrawsWhiteWithOneLine) {
    std::filesystem::remove(ctx.dataDir() / "quadrants.png");
    for (int frame = 0; frame < 2; ++frame) {
        const platform::PixelImage image = Draw();
        EXPECT_TRUE(Near(At(image, 0.125f, 0.428f), Color::White()));
        EXPECT_TRUE(Near(At(image, 0.843f, 0.552f), Color::White()));
    }
    EXPECT_TRUE(ctx.log().Contains("quadrants.png: the picture cannot be decoded (it does not exist)", LogLevel::Error));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 2u) << "one line for each of the two assets, once";
}

TEST_F(GpuUploadTest, PixelsAskedForAreHeldAndStillDraw) {
    const std::vector<uint8_t>& pixels = sprite->source().pixels();
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 12, pixels.end()), (std::vector<uint8_t>{255, 255, 0, 255}));
    ExpectBothDrawn(Draw());
    EXPECT_TRUE(sprite->source().holdsPixels());
}

}  // namespace
}  // namespace render_testing
