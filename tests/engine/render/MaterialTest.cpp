// Material files: shader and properties read by their kinds, defaults, errors; renderers naming
// them in scene files; a material's picture drawn the right way round.
#include "OffscreenFixture.h"

#include "engine/platform/FrameCapture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

#include <fstream>

namespace render_testing {
namespace {

using namespace engine;

/// An engine whose content folder is a fresh temporary folder that the test fills.
class MaterialFileTest : public ::testing::Test {
protected:
    // Static because the constructor's initialiser list calls it to prepare the argument for ctx.
    static EngineConfig InTempContent(const std::filesystem::path& dir) {
        EngineConfig config;
        config.contentDir = dir;
        return config;
    }
    // The folder must exist before the engine is configured with it. Members are initialised in
    // the order of their declaration, not of this list, so content has to stay declared above ctx.
    MaterialFileTest() : content(testing_support::MakeTempDir("brochette-content")), ctx(InTempContent(content)) {
        RegisterRenderTypes();
    }
    ~MaterialFileTest() override { std::filesystem::remove_all(content); }

    // The unnamed stream closes at the end of the statement, so a Load that follows reads the
    // whole text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(content / name) << text; }
    void WritePicture(const std::string& name, std::vector<uint8_t> rgba, int width, int height) {
        // A failed assertion here leaves only this helper, not the test that called it, and it
        // needs the helper to return void.
        ASSERT_TRUE(platform::WritePng({width, height, std::move(rgba)}, content / name));
    }
    // Names are relative to the temporary content folder that the Write helpers fill.
    std::shared_ptr<Material> Load(const std::string& name) { return ctx.engine().assets().Load<Material>(name); }

    std::filesystem::path content;
    testing_support::TestContext ctx;
};

// The kind comes from the shader where it declares the property: a colour may be a hex string or a
// list, and a list of three numbers gets alpha 1. A boolean given for a number reads as 1. For a
// property the shader does not declare, the value's own form decides, so 0.25 is kept as a number
// and "#102030" as a colour.
TEST_F(MaterialFileTest, ReadsEachPropertyByTheKindItsShaderDeclares) {
    WritePicture("crumbs.png", {255, 255, 255, 255}, 1, 1);
    Write("cutlet.json", R"({"shader": "HeightFog", "properties": {
        "_Color": "#ff8000", "_FogColor": [0.5, 0.25, 1], "_EmissionColor": [1, 1, 1, 0.5],
        "_FogMin": -2, "_STANDARD_FOG": true}})");
    Write("bread.json", R"({"shader": "Lit", "properties": {"_MainTex": "crumbs.png", "_Glossiness": 0.25, "_Rim": "#102030"}})");
    auto fog = Load("cutlet.json");
    ASSERT_TRUE(fog);
    EXPECT_EQ(fog->shader().name(), "HeightFog");
    EXPECT_EQ(fog->name(), "cutlet");
    // The hex pair 80 is 128, hence 128 / 255 for green and not exactly 0.5.
    EXPECT_EQ(fog->GetColor("_Color"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(fog->GetColor("_FogColor"), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(fog->GetColor("_EmissionColor"), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(fog->GetFloat("_FogMin"), -2);
    EXPECT_EQ(fog->GetFloat("_STANDARD_FOG"), 1);
    EXPECT_EQ(fog->GetFloat("_FogMax"), 1);  // the shader's default
    EXPECT_EQ(fog->GetFloat("_FogFalloff"), 5);

    auto lit = Load("bread.json");
    ASSERT_TRUE(lit);
    ASSERT_TRUE(lit->GetTexture("_MainTex"));
    EXPECT_EQ(lit->GetTexture("_MainTex")->width(), 1);
    EXPECT_EQ(lit->GetFloat("_Glossiness"), 0.25f);  // not the shader's, kept all the same
    EXPECT_TRUE(lit->HasProperty("_Rim"));
    EXPECT_EQ(lit->GetColor("_Rim"), Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1));
    EXPECT_FALSE(lit->HasProperty("_FogMin"));
    // Reading a property that the material lacks gives 0 and logs nothing, as the error count
    // below confirms.
    EXPECT_EQ(lit->GetFloat("_FogMin"), 0);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(MaterialFileTest, AnUnknownShaderGivesNoMaterialAndNamesTheFile) {
    Write("odd.json", R"({"shader": "Toon"})");
    EXPECT_EQ(Load("odd.json"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("odd.json names no known shader (\"Toon\"", LogLevel::Error));
}

// One bad value does not cost the whole material: each is reported with its file and property, and
// loading goes on to the next.
TEST_F(MaterialFileTest, ABrokenValueIsReportedAndTheDefaultKept) {
    Write("half.json", R"({"shader": "Lit", "properties": {"_Color": "reddish", "_MainTex": "missing.png"}})");
    auto m = Load("half.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetColor("_Color"), Color::White());
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("half.json, _Color: expected a colour", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("half.json, _MainTex: the texture missing.png cannot be used", LogLevel::Error));
}

// Two wrong forms: a shader entry of the wrong type, and a list where the file's outermost value
// should be an object. Each has its own message.
TEST_F(MaterialFileTest, AMaterialThatIsNoObjectOrNamesItsShaderByANumberIsNone) {
    Write("odd.json", R"({"shader": 7})");
    Write("list.json", R"(["Lit"])");
    EXPECT_EQ(Load("odd.json"), nullptr);
    EXPECT_EQ(Load("list.json"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("odd.json names its shader with a number, not with a name", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("list.json is not a JSON object with a \"shader\"", LogLevel::Error));
}

TEST_F(MaterialFileTest, AnUnknownKeyIsReportedAndTheMaterialLoads) {
    // The misspelt key is the input under test; spelt correctly, the file would load with no error
    // to find.
    Write("extra.json", R"({"shader": "Lit", "propertys": {"_Color": "#ff0000"}})");
    EXPECT_NE(Load("extra.json"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("extra.json has an unknown key \"propertys\" (ignored)", LogLevel::Error));
}

TEST_F(MaterialFileTest, UnusablePicturesAndNumbersAreReportedAndTheDefaultsKept) {
    Write("bare.json", R"({"shader": "Lit", "properties": {"_MainTex": "", "_Glossiness": 1e300}})");
    auto m = Load("bare.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("Cannot read the picture " + content.string(), LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains(": it is not a regular file", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("bare.json, _MainTex: the texture  cannot be used", LogLevel::Error));
    // 1e300 fits the parser's double but not a float, whose largest value is about 3.4e38.
    EXPECT_TRUE(ctx.log().Contains("bare.json, _Glossiness: the number 1e+300 is out of range", LogLevel::Error));
    // Lit does not declare this property, so there is no default to fall back on and an unset
    // number reads as 0.
    EXPECT_EQ(m->GetFloat("_Glossiness"), 0) << "not set";
}

TEST_F(MaterialFileTest, RenderersOfASceneShareTheMaterialTheyName) {
    Write("steel.json", R"({"shader": "Lit", "properties": {"_Color": "#8090a0"}})");
    // The lookups below dereference what Find returns, so a scene that fails to load has to stop
    // the test here.
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Knife", "components": [{"type": "MeshRenderer", "fields": {"materials": ["steel.json"]}}]},
        {"id": 2, "name": "Fork", "components": [{"type": "MeshRenderer", "fields": {"materials": ["steel.json", "steel.json"]}}]}]})"));
    auto* knife = GameObject::Find("Knife")->GetComponent<MeshRenderer>();
    auto* fork = GameObject::Find("Fork")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(knife->sharedMaterial());
    // Compares the materials themselves, not their contents: a file named by two renderers is
    // loaded into one shared material.
    EXPECT_EQ(knife->sharedMaterial(), fork->sharedMaterial());
    // Naming one file twice still fills two slots.
    EXPECT_EQ(fork->sharedMaterials().size(), 2u);
}

// Needs a renderer and a frame to read back, unlike the file tests above, and makes its material
// in code.
class TexturedDrawingTest : public OffscreenFixture {};

TEST_F(TexturedDrawingTest, AMaterialsPictureIsDrawnTheRightWayRoundAndTinted) {
    AddCamera({0, 0, -3});
    auto material = MakeMaterial("Unlit", Color::White());
    // Left column red, right column green, top row brighter than the bottom one.
    material->SetTexture("_MainTex", std::make_shared<Texture2D>(2, 2, std::vector<uint8_t>{
                                                                          255, 0, 0, 255, 0, 255, 0, 255,  //
                                                                          128, 0, 0, 255, 0, 128, 0, 255}));
    // A plane faces up; turned -90 about x it faces the camera (-z) with its +z edge at the top.
    GameObject& plane = AddMesh(R"({"shape": "plane", "size": [2, 2]})", material, {0, 0, 0}, {-90, 0, 0});
    (void)plane;
    auto image = Draw();
    // The sample points lie on both sides of the centre, and a smaller second coordinate is higher
    // in the picture. The limits are loose, so they also hold where neighbouring texels blend.
    const Pixel topLeft = At(image, 0.3f, 0.4f), topRight = At(image, 0.7f, 0.4f);
    const Pixel bottomLeft = At(image, 0.3f, 0.6f);
    EXPECT_GT(topLeft.r, 0.4f);
    EXPECT_LT(topLeft.g, 0.2f);
    EXPECT_GT(topRight.g, 0.4f);
    EXPECT_LT(topRight.r, 0.2f);
    // Catches a picture drawn upside down: its 128 row would then be on top and the 255 row below.
    EXPECT_GT(topLeft.r, bottomLeft.r + 0.1f);

    // The colour multiplies the picture. Halving a red above 0.4 takes more than 0.2 off it, so
    // the drop of 0.15 asked for below leaves some room. The change reaches the next draw without
    // adding the mesh again.
    material->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    image = Draw();
    EXPECT_LT(At(image, 0.3f, 0.4f).r, topLeft.r - 0.15f);
}

}  // namespace
}  // namespace render_testing
