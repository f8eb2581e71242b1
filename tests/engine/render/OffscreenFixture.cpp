/*
 * Opens an offscreen EGL target, attaches a renderer to it and builds small scenes in code, so
 * that tests can compare the pixels drawn. SetUp has to run first, because Draw goes through the
 * renderer and target it makes. Where no EGL display opens, it skips and leaves both null, so a
 * derived SetUp checks IsSkipped before adding objects. The Add helpers put objects into the
 * engine's live scene, Draw reads that scene back as a picture, and At and Near turn one pixel of
 * it into an assertion.
 */
#include "OffscreenFixture.h"

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace render_testing {

using namespace engine;

::testing::AssertionResult Near(const Pixel& got, const Color& want, float tolerance) {
    // Alpha is not compared, and a difference equal to the tolerance still passes. The default
    // 0.06 lets each channel be off by 15 of its 255 steps.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") is not near ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

void OffscreenFixture::SetUp() {
    if (!platform::OffscreenContext::Available())
        GTEST_SKIP() << "No EGL display can be opened on this machine (Mesa's EGL is missing), so nothing can be "
                        "drawn offscreen";
    target = platform::OffscreenContext::Create(targetSize_);
    ASSERT_TRUE(target) << "an EGL display exists but no OpenGL ES 3 target could be made";
    RegisterRenderTypes();
    renderer = &ctx.engine().AddSubsystem<Renderer>();
    renderer->AttachContext(target.get());
}

Camera& OffscreenFixture::AddCamera(Vector3 position, Vector3 euler) {
    GameObject* go = ctx.Create("Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    auto* camera = go->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    return *camera;
}

GameObject& OffscreenFixture::AddLight(Vector3 euler, float intensity) {
    GameObject* go = ctx.Create("Light");
    go->transform().SetEulerAngles(euler);
    go->AddComponent<Light>()->intensity = intensity;
    return *go;
}

GameObject& OffscreenFixture::AddMesh(const std::string& meshJson, std::shared_ptr<Material> material,
                                      Vector3 position, Vector3 euler) {
    GameObject* go = ctx.Create("Mesh");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    std::string error;
    go->AddComponent<MeshFilter>()->SetMesh(Mesh::FromDescription(Json::parse(meshJson), &error));
    // An unusable description fails the test here, but the object is still returned, so the
    // caller's reference stays valid.
    EXPECT_EQ(error, "");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return *go;
}

std::shared_ptr<Material> OffscreenFixture::MakeMaterial(const std::string& shader, Color color) {
    // The shader name must be one that Find knows, since its result is dereferenced at once.
    auto m = std::make_shared<Material>(*Shader::Find(shader));
    m->SetColor("_Color", color);
    return m;
}

Canvas& OffscreenFixture::AddCanvas() {
    ctx.engine().AddSubsystem<UiSystem>();
    RegisterUiTypes();
    GameObject* go = ctx.Create("Canvas");
    go->AddComponent<RectTransform>();
    return *go->AddComponent<Canvas>();
}

RectTransform& OffscreenFixture::AddImage(Canvas& canvas, std::shared_ptr<Sprite> sprite) {
    GameObject* go = ctx.Create("Image");
    go->transform().SetParent(&canvas.transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    go->AddComponent<Image>()->sprite = std::move(sprite);
    return *rect;
}

platform::PixelImage OffscreenFixture::Draw() {
    // ASSERT_TRUE needs a void function, so a failed draw is recorded here and the pixels are
    // still read.
    EXPECT_TRUE(renderer->Draw());
    platform::PixelImage image = target->ReadPixels();
    // For a look at what a test saw: BROCHETTE_TEST_PICTURES=folder keeps each picture.
    if (const char* folder = std::getenv("BROCHETTE_TEST_PICTURES")) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".png";
        // Parameterised tests have slashes in their names, which would otherwise be taken for
        // folders in the path.
        std::replace(name.begin(), name.end(), '/', '_');
        platform::WritePng(image, std::filesystem::path(folder) / name);
    }
    return image;
}

Pixel OffscreenFixture::At(const platform::PixelImage& image, float fx, float fy) {
    // A fraction of 1 would land one past the end: 1.0 of 270 columns gives 270, held to 269,
    // while 0.5 gives 135. Negative fractions are not held back.
    const int x = std::min(image.width - 1, int(fx * float(image.width)));
    const int y = std::min(image.height - 1, int(fy * float(image.height)));
    const uint8_t* p = image.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

}  // namespace render_testing
