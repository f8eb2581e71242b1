// A small scene drawn offscreen: a fresh engine with a renderer attached to an EGL target of
// the phone's aspect, helpers to place a camera, a light and meshes, and pixel reading.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render_testing {

/// A colour read back from the target, channels 0..1.
struct Pixel {
    float r, g, b;
};

::testing::AssertionResult Near(const Pixel& got, const engine::Color& want, float tolerance = 0.06f);

class OffscreenFixture : public ::testing::Test {
public:
    /// A quarter of the reference frame, so that drawing stays quick.
    static constexpr glm::ivec2 TARGET_SIZE{270, 480};

protected:
    explicit OffscreenFixture(glm::ivec2 targetSize = TARGET_SIZE, engine::EngineConfig config = {})
        : ctx(std::move(config)), targetSize_(targetSize) {}
    void SetUp() override;

    engine::Camera& AddCamera(engine::Vector3 position, engine::Vector3 euler = {0, 0, 0});
    engine::GameObject& AddLight(engine::Vector3 euler, float intensity = 1.0f);
    /// An object drawing `meshJson` (a procedural description) with `material`.
    engine::GameObject& AddMesh(const std::string& meshJson, std::shared_ptr<engine::Material> material,
                                engine::Vector3 position, engine::Vector3 euler = {0, 0, 0});
    static std::shared_ptr<engine::Material> MakeMaterial(const std::string& shader, engine::Color color);
    /// The UI facility and a canvas over the whole frame, for UI objects to go under.
    engine::Canvas& AddCanvas();
    /// An image of `sprite` under `canvas`, at its centre, of the rectangle's default size.
    engine::RectTransform& AddImage(engine::Canvas& canvas, std::shared_ptr<engine::Sprite> sprite);

    /// Draws the current scene and reads the whole target back.
    engine::platform::PixelImage Draw();
    /// The pixel at fractions of the picture's width and height, from its top left.
    static Pixel At(const engine::platform::PixelImage& image, float fx, float fy);

    testing_support::TestContext ctx;
    std::unique_ptr<engine::platform::OffscreenContext> target;
    engine::Renderer* renderer = nullptr;

private:
    glm::ivec2 targetSize_;
};

}  // namespace render_testing
