// The programs a scene draws with are built when it is put into play or when the renderer is
// attached to a context, so that its first frame waits on no shader compiler: for objects
// inactive at the load, for templates instanced later and after a reload too.
#include "OffscreenFixture.h"

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

#include <fstream>

namespace render_testing {
namespace {

using namespace engine;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// Every kind of program: lit and height-fogged meshes under the scene's fog, a textured mesh
/// under an inactive parent, the sky, particles and the UI's pictures and type.
constexpr const char* SCENE = R"({"objects": [
  {"id": 1, "name": "Look", "components": [{"type": "RenderSettings", "fields": {
      "fog": true, "fogMode": 1, "fogStartDistance": 5, "fogEndDistance": 40}}]},
  {"id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
   "components": [{"type": "Camera", "fields": {"clearFlags": 1}}]},
  {"id": 3, "name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"id": 10, "name": "Cube", "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [1, 1, 1]}}},
      {"type": "MeshRenderer", "fields": {"materials": ["materials/lit.json"]}}]},
  {"id": 11, "name": "Fog Floor", "position": [0, -1, 0], "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"shape": "plane", "size": [20, 20]}}},
      {"type": "MeshRenderer", "fields": {"materials": ["materials/fog.json"]}}]},
  {"id": 20, "name": "Later", "active": false},
  {"id": 21, "name": "Poster", "parent": 20, "position": [1.5, 0, 0], "rotation": [-90, 0, 0], "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"shape": "plane", "size": [1, 1]}}},
      {"type": "MeshRenderer", "fields": {"materials": ["materials/poster.json"]}}]},
  {"id": 30, "name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"duration": 1, "looping": true,
      "startLifetime": 2, "startSpeed": [0.5, 1], "startSize": [0.2, 0.3], "rateOverTime": 0,
      "bursts": [{"time": 0, "count": 20}]}}]},
  {"id": 40, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
  {"id": 41, "name": "Badge", "parent": 40, "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}},
      {"type": "Image", "fields": {"sprite": "poster.png"}}]},
  {"id": 42, "name": "Label", "parent": 40, "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [800, 200]}},
      {"type": "Text", "fields": {"text": "LEVEL 1", "fontSize": 100}}]}
]})";

class ProgramPreparationTest : public OffscreenFixture {
protected:
    static EngineConfig WithContent() {
        EngineConfig config;
        config.contentDir = testing_support::MakeTempDir("brochette-programs");
        const std::filesystem::path& dir = config.contentDir;
        Write(dir / "materials/lit.json", R"({"shader": "Lit", "properties": {"_Color": "#d62828"}})");
        Write(dir / "materials/fog.json", R"({"shader": "HeightFog", "properties": {"_Color": "#5b8c5a",
            "_FogMin": -4, "_FogMax": -2, "_STANDARD_FOG": 1}})");
        Write(dir / "materials/poster.json", R"({"shader": "Lit", "properties": {"_MainTex": "poster.png"}})");
        Write(dir / "materials/glow.json", R"({"shader": "Unlit", "properties": {"_Color": "#5ab4ff"}})");
        Write(dir / "prefabs/glow.json", R"({"objects": [{"id": 1, "name": "Glow", "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"shape": "sphere", "radius": 0.3}}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/glow.json"]}}]}]})");
        Write(dir / "scene.json", SCENE);
        platform::PixelImage picture{2, 2, std::vector<uint8_t>(16, 200)};
        EXPECT_TRUE(platform::WritePng(picture, dir / "poster.png"));
        return config;
    }

    ProgramPreparationTest() : OffscreenFixture(TARGET_SIZE, WithContent()) {}
    ~ProgramPreparationTest() override { std::filesystem::remove_all(ctx.engine().config().contentDir); }

    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        ctx.engine().AddSubsystem<UiSystem>();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterParticleTypes();
        renderer->SetAutoRender(false);  // each test draws its frames itself
    }

    bool Load() { return ctx.engine().LoadSceneFile("scene.json"); }

    /// The loaded object of that name, active or not.
    static GameObject& Named(const std::string& name) {
        GameObject* found = nullptr;
        ForEachLoadedObject([&](GameObject& go) {
            if (!found && go.name() == name) found = &go;
        });
        EXPECT_TRUE(found) << name;
        return *found;
    }

    /// Draws a frame and tells how many programs it had to build.
    int ProgramsBuiltByADraw() {
        Draw();
        return renderer->stats().programsBuilt;
    }
};

TEST_F(ProgramPreparationTest, TheFirstFrameBuildsNoProgramWhicheverComesFirstTheLoadOrTheContext) {
    struct Case {
        const char* name;
        bool attachedBeforeTheLoad;
    };
    // Nothing is loaded for the first case; the second loads the scene again over the first's.
    for (const Case& c : {Case{"a context attached before the load", true},
                          Case{"the window's order: the scene loads while the window opens", false}}) {
        SCOPED_TRACE(c.name);
        renderer->AttachContext(nullptr);  // forgets the programs made so far
        if (c.attachedBeforeTheLoad) renderer->AttachContext(target.get());
        ASSERT_TRUE(Load());
        renderer->AttachContext(target.get());
        ctx.StepFrames(2);  // the sparks are in the air
        EXPECT_EQ(ProgramsBuiltByADraw(), 0);
        EXPECT_GE(renderer->stats().objects, 2) << "the cube and the floor are drawn";
        EXPECT_GE(renderer->stats().drawCalls, 6) << "with the sky, the sparks and the UI";
        EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
    }
}

TEST_F(ProgramPreparationTest, ObjectsShownLaterAndTemplatesInstancedLaterBuildNothingWhenDrawn) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(ProgramsBuiltByADraw(), 0);
    Named("Later").SetActive(true);
    auto glow = ctx.engine().assets().Load<Prefab>("prefabs/glow.json");
    ASSERT_TRUE(glow);
    ASSERT_TRUE(Instantiate(*glow, Vector3(-1.5f, 0, 0), IdentityRotation()));
    const int objectsBefore = renderer->stats().objects;
    EXPECT_EQ(ProgramsBuiltByADraw(), 0);
    EXPECT_EQ(renderer->stats().objects, objectsBefore + 2) << "the poster and the glow are drawn";

    ASSERT_TRUE(Load());  // the level's scene loaded again over itself
    EXPECT_EQ(ProgramsBuiltByADraw(), 0);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(ProgramPreparationTest, AMaterialGivenDuringPlayIsBuiltAtItsFirstDrawOnly) {
    ASSERT_TRUE(Load());
    auto* cube = Named("Cube").GetComponent<MeshRenderer>();
    cube->SetSharedMaterial(MakeMaterial("Unlit", Color::White()));  // no object of the scene drew with it
    EXPECT_EQ(ProgramsBuiltByADraw(), 1);
    EXPECT_EQ(ProgramsBuiltByADraw(), 0);
}

}  // namespace
}  // namespace render_testing
