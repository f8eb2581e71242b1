// The demo scene loaded from content files and drawn at the phone's full resolution, offscreen.
#include "DemoScene.h"
#include "OffscreenFixture.h"

#include "engine/ui/UiSystem.h"

namespace render_testing {
namespace {

using namespace engine;

EngineConfig WithDemoContent() {
    EngineConfig config;
    config.contentDir = testing_support::MakeTempDir("brochette-demo");
    WriteDemoContent(config.contentDir);
    return config;
}

class DemoSceneTest : public OffscreenFixture {
protected:
    DemoSceneTest() : OffscreenFixture({1080, 1920}, WithDemoContent()) {}
    ~DemoSceneTest() override { std::filesystem::remove_all(ctx.engine().config().contentDir); }
};

TEST_F(DemoSceneTest, LoadsWithoutErrorsAndShowsTheFoggedTrackIngredientsAndTheLabel) {
    ctx.engine().AddSubsystem<UiSystem>();
    ASSERT_TRUE(LoadDemoScene(ctx.engine()));
    ctx.StepFrames(12);  // the burst is in the air
    const auto image = Draw();
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);

    // The far end of the track fades into the warm fog colour; the near end is lit brown.
    EXPECT_TRUE(Near(At(image, 0.5f, 0.005f), {1, 0.85f, 0.66f}, 0.2f));
    const Pixel track = At(image, 0.5f, 0.97f);
    EXPECT_GT(track.r, 0.5f);
    EXPECT_GT(track.r, track.g + 0.15f);
    EXPECT_GT(track.g, track.b);
    EXPECT_GT(renderer->stats().objects, 8);
    // The order panel is white with dark type in its middle.
    const Pixel panel = At(image, 0.1f, 170 / 1920.0f);
    EXPECT_GT(panel.r + panel.g + panel.b, 2.5f);
    int dark = 0;
    for (int x = 200; x < 880; ++x) dark += image.At(x, 170)[0] < 100;
    EXPECT_GT(dark, 50);
}

}  // namespace
}  // namespace render_testing
