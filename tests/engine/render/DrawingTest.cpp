// Offscreen pictures of small scenes: lit colour, clear modes, materials shared and copied,
// property blocks, batching and culling.
#include "OffscreenFixture.h"

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace render_testing {
namespace {

using namespace engine;

// The same JSON form that a MeshFilter takes in a scene file. The smaller cube leaves room for two
// side by side in the narrow picture.
constexpr const char* CUBE = R"({"shape": "box", "size": [1.5, 1.5, 1.5]})";
constexpr const char* SMALL_CUBE = R"({"shape": "box", "size": [0.6, 0.6, 0.6]})";

// Adds nothing to the shared fixture, which provides the context, the renderer, the target and the
// helpers. Sample positions are fractions of the picture, with y 0 at the top.
class DrawingTest : public OffscreenFixture {};

TEST_F(DrawingTest, LitRedCubeIsRedAtTheCentreOnTheBackground) {
    AddCamera({0, 0, -4});
    AddLight({50, -30, 0});
    // Turned about two axes, so the lit colour is checked on slanted faces and not on one seen
    // straight on.
    AddMesh(CUBE, MakeMaterial("Lit", Color::Red()), {0, 0, 0}, {20, 30, 0});
    const auto image = Draw();
    const Pixel centre = At(image, 0.5f, 0.5f);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_LT(centre.g, 0.05f);
    EXPECT_LT(centre.b, 0.05f);
    EXPECT_TRUE(Near(At(image, 0.05f, 0.05f), Color::Black()));
    EXPECT_EQ(renderer->stats().objects, 1);
}

TEST_F(DrawingTest, FacesTurnedFromTheLightAreDarkerThanFacesTurnedToIt) {
    AddCamera({0, 0, -4});
    AddLight({0, 90, 0});  // shines towards +x: the cube's left face (-x) is lit, the right is not
    // Turning the cube by 45 degrees points an edge at the camera, so the lit and the unlit face
    // appear left and right of the middle and one picture shows both.
    AddMesh(CUBE, MakeMaterial("Lit", Color::White()), {0, 0, 0}, {0, 45, 0});
    const auto image = Draw();
    const Pixel lit = At(image, 0.38f, 0.5f), unlit = At(image, 0.62f, 0.5f);
    EXPECT_GT(lit.r, unlit.r + 0.3f);
    // A face turned from the light gets ambient light alone. The scene has no RenderSettings, so
    // the defaults of a fresh one give the expected colour on this white material.
    EXPECT_TRUE(Near(unlit, RenderSettings().ambientLight));
}

TEST_F(DrawingTest, SolidColourClearShowsTheBackgroundColour) {
    Camera& camera = AddCamera({0, 0, -4});
    camera.backgroundColor = {0.2f, 0.6f, 0.4f, 1};
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), camera.backgroundColor));
}

TEST_F(DrawingTest, SkyClearShowsTheHorizonColourBelowAndBluesTowardsTheTop) {
    Camera& camera = AddCamera({0, 0, 0});
    camera.clearFlags = CameraClearFlags::Skybox;
    auto* settings = ctx.Create("Look")->AddComponent<RenderSettings>();
    settings->skyTopColor = {0, 0, 1, 1};
    settings->skyHorizonColor = {1, 1, 1, 1};
    const auto image = Draw();
    // A y of 0.95 is near the bottom of the picture. Going from white to blue lowers red and
    // leaves blue at 1, so higher up the test expects less red with blue still full.
    EXPECT_TRUE(Near(At(image, 0.5f, 0.95f), settings->skyHorizonColor));
    const Pixel top = At(image, 0.5f, 0.01f);
    EXPECT_LT(top.r, 0.6f);
    EXPECT_GT(top.b, 0.95f);
}

TEST_F(DrawingTest, AMirroringScaleStillShowsTheOutsideFaces) {
    AddCamera({0, 0, -4});
    GameObject& cube = AddMesh(CUBE, MakeMaterial("Unlit", Color::Red()), {0, 0, 0});
    // A scale of -1 on one axis mirrors the mesh and reverses the winding of its triangles, which
    // is what face culling goes by.
    cube.transform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), Color::Red()));
}

TEST_F(DrawingTest, PropertyBlocksColourRenderersThatShareOneMaterialAndClearingRestoresIt) {
    AddCamera({0, 0, -4});
    auto shared = MakeMaterial("Unlit", Color::White());
    auto* left = AddMesh(SMALL_CUBE, shared, {-0.8f, 0, 0}).GetComponent<MeshRenderer>();
    auto* right = AddMesh(SMALL_CUBE, shared, {0.8f, 0, 0}).GetComponent<MeshRenderer>();
    // One block serves both renderers and is changed between the two calls. The left cube stays
    // green only if its renderer keeps its own copy of the values.
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 1, 0, 1});
    left->SetPropertyBlock(block);
    block.SetColor("_Color", {0, 0, 1, 1});
    right->SetPropertyBlock(block);

    auto image = Draw();
    EXPECT_TRUE(Near(At(image, 0.19f, 0.5f), {0, 1, 0}));
    EXPECT_TRUE(Near(At(image, 0.81f, 0.5f), {0, 0, 1}));
    // The colours came from the blocks alone: both renderers still hold the same material, and its
    // colour is still white.
    EXPECT_EQ(left->sharedMaterial(), right->sharedMaterial());
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());

    block.Clear();
    // Setting an emptied block removes the override, so the left cube shows the material's white
    // again while the right one keeps its blue.
    left->SetPropertyBlock(block);
    image = Draw();
    EXPECT_TRUE(Near(At(image, 0.19f, 0.5f), Color::White()));
    EXPECT_TRUE(Near(At(image, 0.81f, 0.5f), {0, 0, 1}));
}

TEST_F(DrawingTest, OwnMaterialIsACopyMadeOnceAndTheSharedOneStaysShared) {
    AddCamera({0, 0, -4});
    auto shared = MakeMaterial("Unlit", Color::White());
    auto* left = AddMesh(SMALL_CUBE, shared, {-0.8f, 0, 0}).GetComponent<MeshRenderer>();
    auto* right = AddMesh(SMALL_CUBE, shared, {0.8f, 0, 0}).GetComponent<MeshRenderer>();

    // Asking for material() gives this renderer its own copy. Later calls return that same copy,
    // and sharedMaterial() then reports it too, while the right renderer stays on the original.
    std::shared_ptr<Material> own = left->material();
    own->SetColor("_Color", Color::Red());

    EXPECT_NE(own, shared);
    EXPECT_EQ(left->material(), own);
    EXPECT_EQ(left->sharedMaterial(), own);
    EXPECT_EQ(right->sharedMaterial(), shared);
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());
    const auto image = Draw();
    EXPECT_TRUE(Near(At(image, 0.19f, 0.5f), Color::Red()));
    EXPECT_TRUE(Near(At(image, 0.81f, 0.5f), Color::White()));
}

TEST_F(DrawingTest, RenderersWithEqualStateDrawInOneCallPerDistinctBlock) {
    AddCamera({0, 0, -12});
    auto shared = MakeMaterial("Lit", Color::White());
    std::vector<MeshRenderer*> renderers;
    // Lays out 8 columns and 5 rows centred on the view. The column is i % 8 and the row i / 8, so
    // i 0 lands at (-3.5, -2) and i 39 at (3.5, 2).
    for (int i = 0; i < 40; ++i)
        renderers.push_back(
            AddMesh(SMALL_CUBE, shared, {float(i % 8) - 3.5f, float(i / 8) - 2.0f, 0}).GetComponent<MeshRenderer>());
    Draw();
    EXPECT_EQ(renderer->stats().objects, 40);
    // Mesh, material and the absence of a block are the same for the 40 cubes, so they fit in one
    // call.
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    MaterialPropertyBlock red, green;
    red.SetColor("_Color", Color::Red());
    green.SetColor("_Color", {0, 1, 0, 1});
    // Odd cubes turn red and even ones green. The colours alternate in creation order, so reaching
    // two calls means gathering equal blocks, not just merging neighbours.
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->SetPropertyBlock(i % 2 ? red : green);
    Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(DrawingTest, ObjectsOutsideTheViewAreNotDrawn) {
    // The camera sits at the origin and looks along +z. Each cube lies outside the view for a
    // different reason, so a missing test against one plane would show in the counts.
    AddCamera({0, 0, 0});
    AddMesh(CUBE, MakeMaterial("Lit", Color::Red()), {0, 0, -5});   // behind
    AddMesh(CUBE, MakeMaterial("Lit", Color::Red()), {50, 0, 5});   // far to the right
    AddMesh(CUBE, MakeMaterial("Lit", Color::Red()), {0, 0, 2000});  // past the far plane
    Draw();
    EXPECT_EQ(renderer->stats().objects, 0);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(DrawingTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    AddCamera({0, 0, -4});
    // The first cube has its renderer switched off, the second its whole object; either one is
    // enough to keep it out of the picture.
    AddMesh(SMALL_CUBE, MakeMaterial("Lit", Color::Red()), {0, 0, 0}).GetComponent<MeshRenderer>()->SetEnabled(false);
    AddMesh(SMALL_CUBE, MakeMaterial("Lit", Color::Red()), {0, 0, 0}).SetActive(false);
    Draw();
    EXPECT_EQ(renderer->stats().objects, 0);
}

TEST_F(DrawingTest, TheTaggedMainCameraDrawsAndWithoutAnyCameraOnlyBlackShows) {
    Camera& other = AddCamera({0, 0, -4});
    // Without the main tag this camera is just a fallback. Both cameras stand in the same place,
    // so the background colour tells which one drew.
    other.gameObject().SetTag("Untagged");
    other.backgroundColor = {0, 0, 1, 1};
    Camera& main = AddCamera({0, 0, -4});
    main.backgroundColor = {0, 1, 0, 1};
    EXPECT_EQ(Camera::main(), &main);
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), {0, 1, 0}));

    // With the tagged camera disabled, main() falls back to the other enabled one; with both
    // disabled it returns null and the picture is black.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &other);
    other.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), Color::Black()));
}

TEST(RendererWithoutContextTest, DrawsNothingAndFramesStillRun) {
    testing_support::TestContext ctx;
    auto& renderer = ctx.engine().AddSubsystem<Renderer>();
    ctx.StepFrames(3);
    // No context was attached, so Draw reports false. That counts as a normal state, hence no
    // error in the log.
    EXPECT_FALSE(renderer.Draw());
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(DrawingTest, AContextDestroyedFirstIsForgottenAndANewOneDraws) {
    AddCamera({0, 0, -4}).backgroundColor = {1, 1, 0, 1};
    auto other = platform::OffscreenContext::Create({54, 96});
    // Attaching a second context replaces the fixture's own, so the next Draw goes to the small
    // target.
    renderer->AttachContext(other.get());
    ASSERT_TRUE(renderer->Draw());
    // The context is destroyed while still attached. The renderer must drop its pointer to it, so
    // the next Draw returns false instead of using a dead object.
    other.reset();
    EXPECT_FALSE(renderer->Draw());
    EXPECT_EQ(renderer->context(), nullptr);
    // Attaching the fixture's target again, followed by a correct yellow picture, shows that the
    // renderer can still draw after losing a context.
    renderer->AttachContext(target.get());
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), {1, 1, 0}));
}

}  // namespace
}  // namespace render_testing
