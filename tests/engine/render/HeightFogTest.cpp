// The height-fog shader: its twenty properties and what each does to the picture.
#include "OffscreenFixture.h"

#include "engine/render/RenderSettings.h"

#include <numbers>

namespace render_testing {
namespace {

using namespace engine;

// Draws one unit cube per case with the HeightFog material and compares the pixel at the centre of
// the frame with an expected colour. A case lists only what differs from the values the test body
// sets, so its row reads as a change and its result. The camera takes the cube's x and y but stays
// at z -4, so the cube's height drives the material's fog while its z drives the scene's fog. A
// last test pins the names and the order of the shader's properties.
constexpr Color OWN{0, 0.8f, 0, 1};
constexpr Color FOG{1, 0, 1, 1};
// Differs from the material's fog colour, so a picture tells which of the two fogs was applied.
constexpr Color SCENE_FOG{1, 1, 0, 1};

struct FogCase {
    const char* name;
    Vector3 position;  // of a 1-unit cube, seen from (0, 0, -4) looking along +z
    std::vector<std::pair<const char*, float>> floats;
    std::vector<std::pair<const char*, Color>> colors;
    Color expected;
    // Frames stepped before drawing; only the wave cases need time to have passed.
    int framesFirst = 0;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

class HeightFogTest : public OffscreenFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(HeightFogTest, ShowsTheExpectedColourAtTheCentre) {
    const FogCase& c = GetParam();
    Camera& camera = AddCamera({c.position.x, c.position.y, -4});
    camera.farClipPlane = 200;
    auto* settings = ctx.Create("Look")->AddComponent<RenderSettings>();
    settings->ambientLight = Color::White();  // the surface shows its colour unchanged
    settings->fog = true;
    settings->fogMode = FogMode::Linear;
    settings->fogColor = SCENE_FOG;
    // The front face of a cube at z 0 is 3.5 units away, short of the start, and that of a cube at
    // z 40 is 43.5 away, past the end. A case therefore sees none of the scene's fog or all of it.
    settings->fogStartDistance = 20;
    settings->fogEndDistance = 30;

    auto material = MakeMaterial("HeightFog", OWN);
    material->SetColor("_FogColor", FOG);
    material->SetFloat("_FogMin", 0);
    material->SetFloat("_FogMax", 1);
    material->SetFloat("_FogFalloff", 1);
    // These run after the defaults above, so a property named by the case replaces the default.
    for (const auto& [name, value] : c.floats) material->SetFloat(name, value);
    for (const auto& [name, value] : c.colors) material->SetColor(name, value);
    AddMesh(R"({"shape": "box"})", material, c.position);

    ctx.StepFrames(c.framesFirst);
    EXPECT_TRUE(Near(At(Draw(), 0.5f, 0.5f), c.expected));
}

// The wave cases use twice this value as speed, which is pi, so half a second brings the sine to
// its peak.
const float HALF_PI = std::numbers::pi_v<float> / 2;

// With _FogMin -0.5 and _FogMax 1.5, height 0.5 lies (1.5 - 0.5) / 2 = 0.5 of the way into the
// fog. Falloff 1 leaves 0.5 and falloff 4 gives 0.5^4 = 0.0625, the two blends expected below. In
// the wave case the cube at -3 counts as if at 7, above _FogMax 1, and shows its own colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeightFogTest,
    ::testing::Values(
        FogCase{"AboveTheFogShowsItsOwnColour", {0, 3, 0}, {}, {}, OWN},
        FogCase{"BelowTheFogTakesTheFogColour", {0, -3, 0}, {}, {}, FOG},
        FogCase{"HalfwayWithLinearFalloffIsHalfFogged", {0, 0.5f, 0}, {{"_FogMax", 1.5f}, {"_FogMin", -0.5f}}, {},
                Lerp(OWN, FOG, 0.5f)},
        FogCase{"SteepFalloffLeavesHalfwayMostlyClear", {0, 0.5f, 0}, {{"_FogMax", 1.5f}, {"_FogMin", -0.5f}, {"_FogFalloff", 4}},
                {}, Lerp(OWN, FOG, 0.0625f)},
        FogCase{"FogColourAlphaThinsTheFog", {0, -3, 0}, {}, {{"_FogColor", {1, 0, 1, 0.5f}}}, Lerp(OWN, FOG, 0.5f)},
        // In object space the cube's own heights (-0.5..0.5) count, wherever it stands.
        FogCase{"ObjectSpaceIgnoresWhereTheObjectStands", {0, -3, 0},
                {{"_FogRelativeWorldOrLocal", 0}, {"_FogMin", -10}, {"_FogMax", -5}}, {}, OWN},
        FogCase{"ObjectSpaceFogsByTheObjectsOwnHeights", {0, 30, 0},
                {{"_FogRelativeWorldOrLocal", 0}, {"_FogMin", 5}, {"_FogMax", 10}}, {}, FOG},
        FogCase{"EmissionAddsItsColourTimesItsPower", {0, 3, 0}, {{"_EmissionPower", 0.5f}},
                {{"_Color", Color::Black()}, {"_EmissionColor", {1, 0, 0, 1}}}, {0.5f, 0, 0, 1}},
        FogCase{"FogEmissionGlowsInsideTheFog", {0, -3, 0}, {{"_FogEmissionPower", 1}},
                {{"_FogColor", Color::Black()}, {"_FogEmissionColor", {0, 0, 1, 1}}}, {0, 0, 1, 1}},
        FogCase{"FogEmissionDoesNotReachAboveTheFog", {0, 3, 0}, {{"_FogEmissionPower", 1}},
                {{"_FogEmissionColor", {0, 0, 1, 1}}}, OWN},
        FogCase{"FarObjectsIgnoreTheSceneFogUnlessCombined", {0, 3, 40}, {}, {}, OWN},
        FogCase{"CombinedFarObjectsTakeTheSceneFogColour", {0, 3, 40}, {{"_STANDARD_FOG", 1}}, {}, SCENE_FOG},
        FogCase{"CombinedWithOverrideFarObjectsTakeTheFogColour", {0, 3, 40},
                {{"_STANDARD_FOG", 1}, {"_OVERRIDE_FOG_COLOR", 1}}, {}, FOG},
        FogCase{"SwitchesCountOnlyAboveOneHalf", {0, 3, 40}, {{"_STANDARD_FOG", 0.5f}}, {}, OWN},
        // Half a second in, sin(pi/2 * 2 * 0.5) = 1 lifts the fog's reference height by 10.
        FogCase{"TheWaveMovesTheFogOverTime", {0, -3, 0},
                {{"_ANIMATION", 1}, {"_FogWaveSpeedX", 2 * HALF_PI}, {"_FogWaveAmplitudeX", 10}}, {}, OWN, 30},
        FogCase{"WithoutAnimationTheWaveDoesNothing", {0, -3, 0},
                {{"_FogWaveSpeedX", 2 * HALF_PI}, {"_FogWaveAmplitudeX", 10}}, {}, FOG, 30}),
    [](const ::testing::TestParamInfo<FogCase>& info) { return std::string(info.param.name); });

TEST(HeightFogShaderTest, OffersExactlyTheTwentyFogProperties) {
    const char* names[] = {"_Color", "_FogRelativeWorldOrLocal", "_FogColor", "_FogMin", "_FogMax", "_FogFalloff",
                           "_FogEmissionColor", "_FogEmissionPower", "_FogEmissionFalloff", "_EmissionColor",
                           "_EmissionPower", "_STANDARD_FOG", "_OVERRIDE_FOG_COLOR", "_ANIMATION", "_FogWaveSpeedX",
                           "_FogWaveSpeedZ", "_FogWaveAmplitudeX", "_FogWaveAmplitudeZ", "_FogWaveFreqX", "_FogWaveFreqZ"};
    const Shader* fog = Shader::Find("HeightFog");
    ASSERT_NE(fog, nullptr);
    // Must stop the test on a mismatch, because the loop below indexes twenty entries.
    ASSERT_EQ(fog->properties().size(), 20u);
    // Nothing is set on this material, so HasProperty answers from what the shader declares.
    const Material material(*fog);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(fog->properties()[i].name, names[i]);
        EXPECT_TRUE(material.HasProperty(names[i])) << names[i];
    }
}

}  // namespace
}  // namespace render_testing
