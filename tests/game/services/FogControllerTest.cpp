/*
 * Checks how fog values travel from a shared material into an object's controller, and from there,
 * or from the global controller, into the renderer's property block. The tests write material
 * files, load scenes built as JSON, change controller fields and step a frame, because field
 * changes reach the block during a frame. The material asset itself has to stay as it was, since
 * several objects share it. The global controller takes over objects that opt in, and the camera
 * background with them, for as long as it is enabled.
 */
#include "game/services/GlobalObjectFogController.h"
#include "game/services/ObjectFogController.h"
#include "game/services/ServiceTypes.h"
#include "support/TestContext.h"

#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;
using nlohmann::json;

namespace {

using FogSpace = ObjectFogController::FogSpace;

// The twenty properties in the order of the fields.
const char* const PROPERTIES[] = {"_Color", "_FogRelativeWorldOrLocal", "_FogColor", "_FogMin", "_FogMax",
                                  "_FogFalloff", "_FogEmissionColor", "_FogEmissionPower", "_FogEmissionFalloff",
                                  "_EmissionColor", "_EmissionPower", "_STANDARD_FOG", "_OVERRIDE_FOG_COLOR",
                                  "_ANIMATION", "_FogWaveSpeedX", "_FogWaveSpeedZ", "_FogWaveAmplitudeX",
                                  "_FogWaveAmplitudeZ", "_FogWaveFreqX", "_FogWaveFreqZ"};

/// A fog material's values, none of them the shader's defaults.
json TrackFog() {
    return {{"_Color", {0.2, 0.3, 0.4, 1}},     {"_FogRelativeWorldOrLocal", 0}, {"_FogColor", {0.1, 0.5, 0.9, 1}},
            {"_FogMin", -2},                    {"_FogMax", 3},                  {"_FogFalloff", 2.5},
            {"_FogEmissionColor", {0.3, 0.2, 0.1, 1}}, {"_FogEmissionPower", 0.7}, {"_FogEmissionFalloff", 0.2},
            {"_EmissionColor", {0.6, 0.6, 0.1, 1}}, {"_EmissionPower", 1.5},     {"_STANDARD_FOG", 1},
            {"_OVERRIDE_FOG_COLOR", 0},         {"_ANIMATION", 1},               {"_FogWaveSpeedX", 0.1},
            {"_FogWaveSpeedZ", 0.2},            {"_FogWaveAmplitudeX", 0.3},     {"_FogWaveAmplitudeZ", 0.4},
            {"_FogWaveFreqX", 0.5},             {"_FogWaveFreqZ", 0.6}};
}

// The same colour as the global controller's "#00ff00" in the scene, so seeing it on an object
// means that the global values were used.
const Color GREEN{0, 1, 0, 1};
// The colour for changes made at run time, found neither in the material nor in the scenes.
const Color BLUE{0, 0, 1, 1};

class FogTest : public ::testing::Test {
protected:
    FogTest() {
        // The component types have to be registered before a scene that names them is loaded.
        RegisterRenderTypes();
        RegisterServiceTypes();
    }

    /// A HeightFog material file in the data folder with `properties`.
    std::string WriteMaterial(const std::string& name, const json& properties) const {
        // The name decides the file, so writing the same name twice in one test replaces the first
        // material.
        const auto file = ctx.dataDir() / (name + ".json");
        std::ofstream(file) << json{{"shader", "HeightFog"}, {"properties", properties}}.dump();
        return file.string();
    }

    // The controller fields are the values stored in the scene, which lets a test set them against
    // the material's own. Objects given the same material path share one material.
    static json FoggedObject(int id, const std::string& name, const std::string& material, json controllerFields) {
        return {{"id", id},
                {"name", name},
                {"components",
                 {{{"type", "MeshRenderer"}, {"fields", {{"materials", {material}}}}},
                  {{"type", "ObjectFogController"}, {"fields", controllerFields}}}}};
    }
    // Starts with a skybox and a red background, so a takeover by the global controller shows in
    // both fields.
    static json CameraObject() {
        return json::parse(R"({"id": 90, "name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"clearFlags": 1, "backgroundColor": "#ff0000"}}]})");
    }
    // The id is a parameter so that one scene can hold two of these. The height of -7 differs from
    // the -2 in the track material, which tells the two sources apart.
    static json GlobalObject(int id = 80) {
        json global = json::parse(R"({"name": "GlobalFog", "components": [{"type": "GlobalObjectFogController",
            "fields": {"fogColor": "#00ff00", "fogMinimalHeight": -7}}]})");
        global["id"] = id;
        return global;
    }
    void Load(const json& objects) { ASSERT_TRUE(ctx.engine().LoadSceneJson(json{{"objects", objects}}.dump())); }

    // The result of Find is used unchecked here and in the helpers below, so the named object has
    // to be in the scene and active.
    static ObjectFogController* Controller(const std::string& name) {
        return GameObject::Find(name)->GetComponent<ObjectFogController>();
    }
    static MeshRenderer* Renderer(const std::string& name) {
        return GameObject::Find(name)->GetComponent<MeshRenderer>();
    }
    static GlobalObjectFogController* Global() { return FindObjectOfType<GlobalObjectFogController>(); }
    static Camera* MainCamera() { return GameObject::Find("Main Camera")->GetComponent<Camera>(); }

    /// Every value of the twenty properties, colours as four numbers.
    template <class Source>
    static std::vector<float> Values(const Source& source) {
        std::vector<float> out;
        for (const char* p : PROPERTIES) {
            // The name picks the getter, and the match is case-sensitive: "_FogColor" is read as a
            // colour, while "_OVERRIDE_FOG_COLOR" is a switch and read as a float. Four colours
            // and sixteen floats give 32 numbers.
            if (std::string_view(p).find("Color") != std::string_view::npos) {
                const Color c = source.GetColor(p);
                out.insert(out.end(), {c.r, c.g, c.b, c.a});
            } else {
                out.push_back(source.GetFloat(p));
            }
        }
        return out;
    }
    // Reads the property block and not the material, so it reports what the controller last wrote
    // for this one renderer.
    static Color ShownFogColor(const std::string& name) {
        return Renderer(name)->propertyBlock().GetColor("_FogColor");
    }

    testing_support::TestContext ctx;
};

}  // namespace

TEST_F(FogTest, ObjectControllerStartsFromItsSharedMaterialAndFeedsItBackUntouched) {
    const std::string material = WriteMaterial("track", TrackFog());
    // The height of 99 and the white colour are there to be overwritten: if the scene's values
    // won, the first checks would see them instead of -2 and the material's blue.
    Load({FoggedObject(1, "Track", material, {{"fogMinimalHeight", 99}, {"fogColor", "#ffffff"}}),
          FoggedObject(2, "Wall", material, json::object())});
    ObjectFogController* track = Controller("Track");
    EXPECT_FLOAT_EQ(track->fogMinimalHeight, -2) << "the material's values replace the scene's";
    EXPECT_EQ(track->fogColor, Color(0.1f, 0.5f, 0.9f, 1));
    EXPECT_EQ(track->fogSimulationSpace, FogSpace::Local);
    EXPECT_TRUE(track->combineWithStandardFog);
    EXPECT_FALSE(track->overrideStandardFogColor);

    ctx.StepFrames(1);
    const std::shared_ptr<Material> shared = Renderer("Track")->sharedMaterial();
    // A copy of the numbers taken before any change, so the last check can tell whether the shared
    // asset was written to later.
    const std::vector<float> original = Values(*shared);
    EXPECT_EQ(Values(Renderer("Track")->propertyBlock()), original) << "read from the material, written back as it was";

    track->fogColor = BLUE;
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Track"), BLUE);
    EXPECT_EQ(ShownFogColor("Wall"), Color(0.1f, 0.5f, 0.9f, 1)) << "the other object sharing the material";
    // Compares pointers: a private copy of the material would hold equal values but be another
    // object.
    EXPECT_EQ(Renderer("Track")->sharedMaterial(), shared) << "no copy of the material";
    EXPECT_EQ(Values(*shared), original) << "the material asset is never written";
}

TEST_F(FogTest, SwitchesAreOnAboveOneHalfAndTheSpaceIsReadAsItsNumber) {
    struct Case {
        float stored;
        bool on;
        FogSpace space;  // for a space of 1 or 0
    };
    // 0.5 itself counts as off and 0.51 as on, so the comparison is strictly greater than one
    // half.
    const Case cases[] = {{0.5f, false, FogSpace::Local}, {0.51f, true, FogSpace::Local},
                          {1.0f, true, FogSpace::World}, {0.0f, false, FogSpace::Local}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        json fog = TrackFog();
        for (const char* p : {"_STANDARD_FOG", "_OVERRIDE_FOG_COLOR", "_ANIMATION"}) fog[p] = c.stored;
        // Written from the expected space, independently of the switch value: the 0.51 row has its
        // switches on and its space at 0.
        fog["_FogRelativeWorldOrLocal"] = c.space == FogSpace::World ? 1.0 : 0.0;
        // The counter gives each case a file of its own, so no case reads a material written for
        // an earlier one.
        Load(json::array({FoggedObject(1, "Track", WriteMaterial("case" + std::to_string(n++), fog), json::object())}));
        const ObjectFogController* track = Controller("Track");
        EXPECT_EQ(track->combineWithStandardFog, c.on);
        EXPECT_EQ(track->overrideStandardFogColor, c.on);
        EXPECT_EQ(track->useFogAnimation, c.on);
        EXPECT_EQ(track->fogSimulationSpace, c.space);
        ctx.StepFrames(1);
        // The block holds the switches as clean values: a stored 0.51 is read as on and written
        // back as 1, not as 0.51.
        const MaterialPropertyBlock& shown = Renderer("Track")->propertyBlock();
        for (const char* p : {"_STANDARD_FOG", "_OVERRIDE_FOG_COLOR", "_ANIMATION"})
            EXPECT_EQ(shown.GetFloat(p), c.on ? 1.0f : 0.0f) << p;
        EXPECT_EQ(shown.GetFloat("_FogRelativeWorldOrLocal"), c.space == FogSpace::World ? 1.0f : 0.0f);
    }
}

TEST_F(FogTest, GlobalControllerFeedsOptedInObjectsAndTheCameraWhileEnabled) {
    const std::string material = WriteMaterial("track", TrackFog());
    Load({CameraObject(), FoggedObject(1, "Track", material, {{"overridedFromGlobalController", true}}),
          FoggedObject(2, "Wall", material, json::object()), GlobalObject()});
    // Remembered before the first frame; it is the colour the track has to return to once the
    // global controller is off.
    const Color own = Controller("Track")->fogColor;
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Track"), GREEN);
    EXPECT_FLOAT_EQ(Renderer("Track")->propertyBlock().GetFloat("_FogMin"), -7);
    // The wall uses the same material but did not opt in, which shows that the choice is made for
    // each object and not for each material.
    EXPECT_EQ(ShownFogColor("Wall"), own) << "an object without the opt-in keeps its own values";
    EXPECT_EQ(MainCamera()->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(MainCamera()->backgroundColor, GREEN);

    Global()->fogColor = BLUE;
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Track"), BLUE);
    EXPECT_EQ(MainCamera()->backgroundColor, BLUE);

    // Exists turns false at once, but the blocks keep the global values until the object
    // controllers run in the next frame.
    Global()->SetEnabled(false);
    EXPECT_FALSE(GlobalObjectFogController::Exists());
    EXPECT_EQ(ShownFogColor("Track"), BLUE) << "nothing changes before the next frame";
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Track"), own);
    // The controller's own -2 was not overwritten while the global -7 was shown, so it can simply
    // be written again.
    EXPECT_FLOAT_EQ(Renderer("Track")->propertyBlock().GetFloat("_FogMin"), -2);

    // The lookup still finds the component while it is disabled. Its colour survived the pause, so
    // blue and not green is expected.
    Global()->SetEnabled(true);
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Track"), BLUE) << "enabled again, it collects the scene's controllers anew";
    // Two, because the wall is collected as well: the list holds controllers whether or not they
    // opted in.
    EXPECT_EQ(Global()->controllers.size(), 2u);
}

TEST_F(FogTest, GlobalControllerWithoutObjectsLeavesTheCameraAlone) {
    Load({CameraObject(), GlobalObject()});
    ctx.StepFrames(3);
    // With no object controllers in the scene, the camera keeps the skybox and the red it was
    // loaded with.
    EXPECT_EQ(MainCamera()->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(MainCamera()->backgroundColor, Color(1, 0, 0, 1));
}

TEST_F(FogTest, DisablingAnObjectControllerBringsBackTheSharedMaterial) {
    const std::string material = WriteMaterial("track", TrackFog());
    // Here the global object is listed before the object it feeds, while the test above lists it
    // last; collecting must work in either order.
    Load({CameraObject(), GlobalObject(),
          FoggedObject(1, "Track", material, {{"overridedFromGlobalController", true}})});
    ctx.StepFrames(1);
    ASSERT_TRUE(Renderer("Track")->HasPropertyBlock());
    // Takes effect at once, with no frame in between: the block is cleared and the controller
    // leaves the global list.
    Controller("Track")->SetEnabled(false);
    EXPECT_FALSE(Renderer("Track")->HasPropertyBlock()) << "an empty block shows the material's own values";
    EXPECT_TRUE(Global()->controllers.empty());
    // If the global controller still held the object, these frames would write a new block.
    ctx.StepFrames(2);
    EXPECT_FALSE(Renderer("Track")->HasPropertyBlock()) << "the global controller lets it go";
}

TEST_F(FogTest, WithoutACameraTheGlobalControllerStillFeedsTheObjects) {
    Load({GlobalObject(), FoggedObject(1, "Track", WriteMaterial("track", TrackFog()),
                                       {{"overridedFromGlobalController", true}})});
    // The error is reported during the load, before any frame, and exactly once.
    ASSERT_EQ(ctx.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ctx.log().Contains("Can't find camera!", LogLevel::Error));
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Track"), GREEN);
}

TEST_F(FogTest, ASecondGlobalControllerRemovesItself) {
    Load({CameraObject(), GlobalObject(80), GlobalObject(81),
          FoggedObject(1, "Track", WriteMaterial("track", TrackFog()), {{"overridedFromGlobalController", true}})});
    ctx.StepFrames(1);
    // Which of the two stays is left open, as both carry the same values and the track turns green
    // either way.
    EXPECT_EQ(FindObjectsOfType<GlobalObjectFogController>().size(), 1u);
    EXPECT_EQ(ShownFogColor("Track"), GREEN);
}

TEST_F(FogTest, ABlockIsWrittenAgainOnlyWhenAValueItShowsChanged) {
    const std::string material = WriteMaterial("track", TrackFog());
    Load({CameraObject(), FoggedObject(1, "Track", material, json::object()),
          FoggedObject(2, "Wall", material, {{"overridedFromGlobalController", true}}), GlobalObject()});
    // The version tells whether a block was written again, even if the same values went in, which
    // comparing the values could not show.
    const auto version = [](const std::string& name) { return Renderer(name)->propertyBlockVersion(); };
    ctx.StepFrames(1);
    const uint64_t track = version("Track");
    const uint64_t wall = version("Wall");
    // Assigning the value already held must not count as a change, so the check has to compare
    // values and not notice writes to the field.
    Controller("Track")->useFogAnimation = true;  // as the material has it already
    ctx.StepFrames(3);
    EXPECT_EQ(version("Track"), track) << "its own values, unchanged";
    EXPECT_EQ(version("Wall"), wall) << "the global values, unchanged";

    // Both sources change before one frame: the track must take up just its own new height, and
    // the wall just the new global colour.
    Controller("Track")->fogMinimalHeight = 4;
    Global()->fogColor = BLUE;
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(Renderer("Track")->propertyBlock().GetFloat("_FogMin"), 4);
    EXPECT_EQ(ShownFogColor("Wall"), BLUE);
    EXPECT_EQ(ShownFogColor("Track"), Color(0.1f, 0.5f, 0.9f, 1));

    // Another writer's block is replaced at the next frame, though no fog value changed.
    Renderer("Track")->SetPropertyBlock(MaterialPropertyBlock());
    // The foreign block is empty, so getting 4 back means that the controller noticed the
    // replacement and not a change in its own fields.
    ctx.StepFrames(1);
    EXPECT_FLOAT_EQ(Renderer("Track")->propertyBlock().GetFloat("_FogMin"), 4);

    // Opting out and in again switches between two sets of values that are both unchanged.
    Controller("Wall")->overridedFromGlobalController = false;
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Wall"), Color(0.1f, 0.5f, 0.9f, 1));
    Controller("Wall")->overridedFromGlobalController = true;
    ctx.StepFrames(1);
    EXPECT_EQ(ShownFogColor("Wall"), BLUE);
}
