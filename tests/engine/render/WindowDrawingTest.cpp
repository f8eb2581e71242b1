// The demo scene in a window: the renderer draws into the window host's context, F12-style
// screenshots hold the letterboxed frame. A real window where there is a display, SDL's
// offscreen window otherwise.
#include "DemoScene.h"
#include "OffscreenFixture.h"

#include "engine/platform/desktop/WindowHost.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiSystem.h"

#include <cstdlib>

namespace render_testing {
namespace {

using namespace engine;

class WindowDrawingTest : public ::testing::Test {
protected:
    static EngineConfig WithDemoContent() {
        EngineConfig config;
        config.contentDir = testing_support::MakeTempDir("brochette-window-demo");
        WriteDemoContent(config.contentDir);
        return config;
    }

    WindowDrawingTest() : ctx(WithDemoContent()) {}
    ~WindowDrawingTest() override { std::filesystem::remove_all(ctx.engine().config().contentDir); }

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::OffscreenContext::Available())
            GTEST_SKIP() << "No EGL display can be opened on this machine, so no GL window can be made";
        ctx.engine().AddSubsystem<UiSystem>();
        renderer = &ctx.engine().AddSubsystem<Renderer>();
        host = std::make_unique<platform::WindowHost>(ctx.engine());
        host->SetFramePacing(false);
    }

    /// Runs a few frames of the demo in a window of `size` and returns the screenshot of the last.
    std::shared_ptr<Texture2D> Screenshot(glm::ivec2 size, const std::string& name) {
        platform::WindowOptions options;
        options.size = size;
        if (!host->Open(options)) return nullptr;
        renderer->AttachContext(host->context());
        if (!LoadDemoScene(ctx.engine())) return nullptr;
        for (int i = 0; i < 10; ++i) host->RunFrame();
        const auto file = ctx.dataDir() / (name + ".png");
        host->RequestScreenshot(file);
        host->RunFrame();
        if (const char* folder = std::getenv("BROCHETTE_TEST_PICTURES"))
            std::filesystem::copy_file(file, std::filesystem::path(folder) / ("window-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return AssetLoader<Texture2D>::Load(file, ctx.engine().assets());
    }

    testing_support::TestContext ctx;
    Renderer* renderer = nullptr;
    std::unique_ptr<platform::WindowHost> host;
};

/// Dark pixels along one row of a picture (rows from the top).
int DarkInRow(const Texture2D& picture, int row) {
    int dark = 0;
    for (int x = 0; x < picture.width(); ++x) dark += picture.source().pixels()[(size_t(row) * picture.width() + x) * 4] < 100;
    return dark;
}

TEST_F(WindowDrawingTest, ThePortraitWindowShowsTheWholeFrame) {
    auto picture = Screenshot({540, 960}, "portrait");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    EXPECT_GT(DarkInRow(*picture, 85), 20);  // the "LEVEL 1" label
    EXPECT_EQ(renderer->frameRect(), (platform::PixelRect{0, 0, 540, 960}));
    EXPECT_GT(renderer->stats().objects, 8);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(WindowDrawingTest, ALandscapeWindowLetterboxesAThreeByFourScreenInTheMiddle) {
    auto picture = Screenshot({960, 540}, "landscape");
    ASSERT_TRUE(picture);
    EXPECT_EQ(renderer->frameRect(), (platform::PixelRect{277, 0, 405, 540}));
    EXPECT_EQ(picture->width(), 405);
    EXPECT_EQ(picture->height(), 540);
    // The label hangs 170 units below the top of a canvas matched by width: 4/3 larger here.
    EXPECT_GT(DarkInRow(*picture, 64), 10);
}

}  // namespace
}  // namespace render_testing
