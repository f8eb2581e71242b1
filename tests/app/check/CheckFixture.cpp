/*
 * Builds on disk what the checker tests run against. The ContentFolder constructor lays down the
 * sounds link, picture, knife controller and confetti templates, and WholeScene puts the folder's
 * picture and controller paths into the game fixture's scene, recording the new ids in SceneIds. A
 * test then changes that scene, saves it with WriteScene and calls Check. Check passes on only the
 * folder's path, so a change counts only once WriteScene has run, and the ContentFolder must
 * outlive the check because its destructor deletes the files.
 */
#include "CheckFixture.h"
#include "engine/core/ContentFile.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <vector>

namespace check_test {

namespace fs = std::filesystem;

namespace {

constexpr int PICTURE_SIZE = 8;
constexpr int INGREDIENT_KINDS = 13;

// Without the particle system, components stays an empty array, so the template still has its
// named root object.
json ParticleTemplate(const std::string& rootName, bool withParticleSystem) {
    json root = {{"id", 1}, {"name", rootName}, {"components", json::array()}};
    if (withParticleSystem)
        root["components"].push_back({{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}}}});
    return {{"objects", {root}}};
}

json Xyz(float x, float y, float z) { return {x, y, z}; }

}  // namespace

ContentFolder::ContentFolder() : path_(testing_support::MakeTempDir("brochette-check-content")) {
    // The game fixture names the real sound clips by their content paths.
    fs::create_directory_symlink(engine::BuiltInContentDir() / "sounds", path_ / "sounds");
    picture_ = (path_ / "picture.png").string();
    // 8 x 8 pixels of 4 bytes make 256 bytes, all 200, alpha included. The row stride passed below
    // is 8 * 4 = 32 bytes.
    const std::vector<unsigned char> rgba(PICTURE_SIZE * PICTURE_SIZE * 4, 200);
    EXPECT_NE(stbi_write_png(picture_.c_str(), PICTURE_SIZE, PICTURE_SIZE, 4, rgba.data(), PICTURE_SIZE * 4), 0);
    const json events = json::array(
        {json{{"time", 0.5}, {"method", "PlayKnifeSound"}}, json{{"time", 0.5}, {"method", "PlaySlamEffect"}}});
    const json swing = {{"name", "Swing"}, {"clip", {{"length", 1}, {"loop", true}, {"events", events}}}};
    // json::array states outright that this is a list of one state; nlohmann otherwise deduces
    // arrays and objects from the shape of the braces.
    blade_ = Write("animation/blade.json", {{"parameters", json::array()}, {"states", json::array({swing})}});
    WriteConfetti("ConfettiBlastRainbow.json", "ConfettiBlastRainbow", true);
    WriteConfetti("ConfettiDirectionalRainbow.json", "ConfettiDirectionalRainbow", true);
    WriteConfetti("ConfettiShowerRainbow.json", "ConfettiShowerRainbow", true);
}

ContentFolder::~ContentFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing out of the destructor. remove_all
    // does not follow symlinks, so the sounds link goes and the real clips stay.
    fs::remove_all(path_, ec);
}

// A file already there is replaced, which lets a test overwrite what the constructor wrote. Keep
// `relative` free of a leading slash, since joining an absolute path would drop path_.
std::string ContentFolder::Write(const std::string& relative, const json& content) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    std::ofstream(file) << content.dump(1);
    return file.string();
}

// The file name, extension included, and the root's name are separate so that a template can be
// written where they differ.
void ContentFolder::WriteConfetti(const std::string& fileName, const std::string& rootName,
                                  bool withParticleSystem) const {
    Write("Resources/Confettis/" + fileName, ParticleTemplate(rootName, withParticleSystem));
}

void ContentFolder::WriteScene(const SceneFile& scene) const { Write("scenes/main.json", json::parse(scene.ToJson().dump())); }

check::CheckReport ContentFolder::Check() const { return check::CheckContent({.contentDir = path_}); }

// MakeGameScene has to run first: it fills the ids of the fixture's own objects, which the steps
// below look up.
SceneFile WholeScene(const ContentFolder& folder, SceneIds& ids, game_test::FixtureOptions options) {
    SceneFile s = game_test::MakeGameScene(options, ids);
    scenegen::Json& ui = s.Fields(ids.ui, "UIManager");
    ui["ingredientSprites"] = scenegen::Json::array();
    for (int i = 0; i < INGREDIENT_KINDS; ++i) ui["ingredientSprites"].push_back(folder.picture());
    for (scenegen::Json& picture : ui["unlockImageSpirite"]) picture = folder.picture();
    s.Fields(IdOf(s, "EarnedCoins"), "TALVOR.CoinAnimator")["_coinSprite"] = folder.picture();

    // The third argument is the level index from 0, so the tomato lands under Level 1 and the
    // cheese under Level 2, the paths the tests expect in findings.
    ids.tomato = game_test::AddIngredient(s, ids, 0, 1, 0.4f, {0, 1, 10}, "Tomato");
    ids.cheese = game_test::AddIngredient(s, ids, 1, 0, 0.2f, {1, 1, 12}, "Cheese");

    // Every level brings its sky and fog, which paints the camera's background.
    s.AddComponent(ids.camera, "Camera", {{"clearFlags", 2}});
    for (const int levelObject : ids.levelObjects) {
        const int look = s.Add({.name = "Look", .parent = levelObject});
        s.AddComponent(look, "RenderSettings", {{"fog", true}});
        s.AddComponent(look, "GlobalObjectFogController");
    }

    // The knife, stove and fork all go into Level 1. ContentCheckTest expects "2 hazards, 1 forks"
    // in the summary, so adding another here changes that text.
    const int level = ids.levelObjects[0];
    ids.knife = s.Add({.name = "Knife", .parent = level, .position = {0, 2, 30}});
    s.AddComponent(ids.knife, "Animator", {{"controller", folder.bladeController()}}, false);
    s.AddComponent(ids.knife, "AudioSource", {{"playOnAwake", false}, {"spatialBlend", 1}, {"maxDistance", 45}});
    s.AddComponent(ids.knife, "SlamEffect");
    ids.knifeVolume = s.Add({.name = "KnifeVolume", .parent = ids.knife});
    s.AddComponent(ids.knifeVolume, "BoxCollider", {{"size", Xyz(1, 1, 1)}, {"isTrigger", true}});
    s.AddComponent(ids.knifeVolume, "Obstacles", {{"_ObstacleType", 0}});

    ids.stove = s.Add({.name = "GasStove", .parent = level, .position = {0, 1, 40}});
    s.AddComponent(ids.stove, "BoxCollider", {{"size", Xyz(2, 1, 2)}, {"isTrigger", true}});
    s.AddComponent(ids.stove, "Obstacles", {{"_ObstacleType", 2}});

    ids.fork = s.Add({.name = "Fork", .parent = level, .position = {2.5f, 1.5f, 20}, .rotation = {0, 0, 90}});
    // Created before the Fork component, whose snatchPoint field needs this id.
    ids.forkPoint = s.Add({.name = "ForkPoint", .parent = ids.fork});
    s.AddComponent(ids.fork, "BoxCollider", {{"size", Xyz(0.4f, 0.4f, 0.4f)}, {"isTrigger", true}});
    s.AddComponent(ids.fork, "Fork",
                   {{"maxDistance", 4},
                    {"rayDirection", 1},
                    {"snatchPoint", ids.forkPoint},
                    {"moveValue", 0.3},
                    {"direction", "x"},
                    {"horizontalDirection", 1}});
    return s;
}

// Searches in file order. A miss records a test failure but lets the test run on with id 0, the
// same value that means "any parent" here.
int IdOf(const SceneFile& scene, const std::string& name, int parent) {
    const json file = json::parse(scene.ToJson().dump());
    for (const json& o : file["objects"])
        if (o.value("name", "") == name && (parent == 0 || o.value("parent", 0) == parent)) return o["id"].get<int>();
    ADD_FAILURE() << "the fixture has no object " << name;
    return 0;
}

std::string Lines(const check::CheckReport& report) {
    std::string out;
    for (const check::Finding& f : report.findings) out += f.Line() + "\n";
    return out + report.summary + "\n";
}

}  // namespace check_test
