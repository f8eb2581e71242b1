// Pictures of the generated scene, drawn offscreen: the main page, the run and the eating place
// of a few levels show a full picture (not an empty sky) within a phone's budget of draws. With
// BROCHETTE_SCENE_PICTURES naming a folder, the pictures are written there to be looked at.
#include "Autopilot.h"
#include "CommittedLevels.h"

#include "app/scenegen/LevelCheck.h"
#include "app/scenegen/LevelGeometry.h"
#include "app/scenegen/Materials.h"

#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using game_test::GameContext;
using namespace scenegen_test;

/// Half the reference frame: enough to see the layout, quick on a software rasteriser.
constexpr glm::ivec2 PICTURE_SIZE{540, 960};
constexpr int DRAW_BUDGET = 120;

/// The share of the picture that is not the sky's colour.
double DrawnShare(const engine::platform::PixelImage& image) {
    const scenegen::Rgba sky = scenegen::SkyColour();
    const int r = int(sky.r * 255), g = int(sky.g * 255), b = int(sky.b * 255);
    size_t drawn = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            drawn += std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) > 24;
        }
    return double(drawn) / double(image.width * image.height);
}

size_t DistinctColours(const engine::platform::PixelImage& image) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7)
        colours.insert(uint32_t(image.rgba[i] >> 3) << 10 | uint32_t(image.rgba[i + 1] >> 3) << 5 | uint32_t(image.rgba[i + 2] >> 3));
    return colours.size();
}

class ScenePictures : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!engine::platform::OffscreenContext::Available()) GTEST_SKIP() << "no offscreen drawing here";
        target_ = engine::platform::OffscreenContext::Create(PICTURE_SIZE);
        ASSERT_TRUE(target_);
        renderer_ = &game_.engine().AddSubsystem<engine::Renderer>();
        renderer_->SetAutoRender(false);
        renderer_->AttachContext(target_.get());
    }

    /// Draws the scene as it stands, checks the picture, and keeps it when asked to.
    void Picture(const std::string& moment) {
        ASSERT_TRUE(renderer_->Draw());
        const engine::platform::PixelImage image = target_->ReadPixels();
        const std::string name = fmt::format("level{:02}_{}", GetParam() + 1, moment);
        EXPECT_GT(DrawnShare(image), 0.6) << name;
        EXPECT_GT(DistinctColours(image), 40u) << name;
        // Shared materials and repeated meshes keep a phone's frame to a few dozen draws.
        EXPECT_LT(renderer_->stats().drawCalls, DRAW_BUDGET) << name;
        if (const char* folder = std::getenv("BROCHETTE_SCENE_PICTURES")) {
            EXPECT_TRUE(target_->SavePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    GameContext game_;
    std::unique_ptr<engine::platform::OffscreenContext> target_;
    engine::Renderer* renderer_ = nullptr;
};

TEST_P(ScenePictures, MainPageRunAndEatingPlaceShowAFullPicture) {
    const auto& level = CommittedLevels()[static_cast<size_t>(GetParam())];
    ASSERT_TRUE(LoadLevel(game_, GetParam()));
    game_.StepFrames(2);
    Picture("start");
    // Mid-run where the level gets busy, then once the head has taken its first bite.
    const float runAt = scenegen::FinishZ(level) * 0.45f;
    bool ran = false, bitten = false;
    double eatingFor = 0;
    const RunResult run = Play(game_, scenegen::WinningPath(level), 90, [&](const engine::Vector3& runner) {
        if (!ran && runner.z >= runAt) {
            ran = true;
            Picture("run");
        }
        if (Shown(game_, "tapHand")) eatingFor += GameContext::kStep;
        if (!bitten && eatingFor > 0.15) {
            bitten = true;
            Picture("finish");
        }
        return bitten;
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(bitten);
    EXPECT_FALSE(run.failed);
}

INSTANTIATE_TEST_SUITE_P(GeneratedScene, ScenePictures, ::testing::Values(0, 4, 9, 19));

}  // namespace
