#include "app/scenegen/MainScene.h"

#include "app/scenegen/Characters.h"
#include "app/scenegen/Effects.h"
#include "app/scenegen/Interface.h"
#include "app/scenegen/LevelGeometry.h"
#include "app/scenegen/LevelLayout.h"
#include "app/scenegen/Materials.h"
#include "app/scenegen/Pictures.h"
#include "app/scenegen/SceneFile.h"
#include "app/scenegen/SceneWiring.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace scenegen {

namespace {

/// FreezePositionY | FreezeRotation: the runner keeps its height and never tips over.
constexpr int RUNNER_CONSTRAINTS = 4 | 16 | 32 | 64;
constexpr float WALL_X = TRACK_HALF_WIDTH + 0.5f;

/// Seconds within which one pickup follows another to count towards a combo.
constexpr float COMBO_WINDOW = 0.6f;

/// World to the camera's own space at the eating place (yaw, then the run's pitch).
Vec3 FromEatingCamera(Vec3 worldOffset) {
    const glm::quat pose = glm::angleAxis(glm::radians(EAT_CAMERA_YAW), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(CAMERA_PITCH), Vec3(1, 0, 0));
    return glm::inverse(pose) * worldOffset;
}

/// A burst of `count` systems, the others nested under the first so that they play with it.
std::vector<int> NestedBurst(SceneFile& s, const char* name, int parent, int count, const Json& system) {
    std::vector<int> ids{s.Add({.name = name, .parent = parent, .position = {0, 0, 1}})};
    s.AddComponent(ids[0], "ParticleSystem", system);
    for (int i = 1; i < count; ++i) {
        ids.push_back(s.Add({.name = fmt::format("{}{}", name, i), .parent = ids[0]}));
        s.AddComponent(ids.back(), "ParticleSystem", system);
    }
    return ids;
}

RunnerIds AddRunner(SceneFile& s) {
    RunnerIds r;
    r.player = s.Add({.name = "Player", .position = {0, RUNNER_HEIGHT, 0}, .tag = "Player"});
    // Child 0 is the body: the game bobs it.
    const int body = s.Add({.name = "Body", .parent = r.player});
    BuildRunnerModel(s, body);
    // The skewer's pivot is the runner's own centre: the game resets it there after a grill.
    r.stick = s.Add({.name = "Stick", .parent = r.player});
    BuildSkewerModel(s, r.stick);
    r.holder = s.Add({.name = "IngredientsParent", .parent = r.stick, .position = {0, 0, HOLDER_OFFSET}});
    r.pickup = NestedBurst(s, "PickupBurst", r.player, 5, effect::PickupBurst());
    r.loss = NestedBurst(s, "LossBurst", r.player, 3, effect::LossBurst());
    // Behind the runner: after the last bite it is thrown back along the skewer, off the table's edge.
    r.emptySkewerPoint = s.Add({.name = "EmptySkewerPoint", .parent = r.player, .position = {0, 0.5f, -2.5f}});
    s.AddComponent(r.player, "Rigidbody", {{"mass", 1}, {"useGravity", false}, {"isKinematic", false}, {"constraints", RUNNER_CONSTRAINTS}});
    s.AddComponent(r.player, "BoxCollider",
                   {{"size", ToJson(Vec3(2 * RUNNER_HALF_WIDTH, 2.4f, 2 * RUNNER_HALF_DEPTH))}, {"center", ToJson(Vec3(0, 0.1f, 0))}});
    return r;
}

void AddCamera(SceneFile& s, RunnerIds& r) {
    const int camera = s.Add({.name = "Main Camera", .position = MAIN_PAGE_CAMERA_POSITION, .rotation = {CAMERA_PITCH, 0, 0}, .tag = "MainCamera"});
    s.AddComponent(camera, "Camera",
                   {{"fieldOfView", 60}, {"nearClipPlane", 0.3}, {"farClipPlane", FOG_END + 20}, {"clearFlags", 2},
                    {"backgroundColor", ToJson(SkyColour())}});
    s.AddComponent(camera, "MainCamera", {{"offset", ToJson(FOLLOW_CAMERA_POSITION - Vec3(0, RUNNER_HEIGHT, 0))}, {"isFollow", false}});
    s.AddComponent(camera, "CameraShaker");
    s.AddComponent(camera, "AudioListener");
    // The mouth stands at the same place relative to the camera in every level's eating place,
    // so the bite and burp effects ride with the camera.
    // Both are in absolute x and y, and in z from the runner's z at the finish line.
    const Vec3 bitten{MOUTH_FROM_SKEWER.x, RUNNER_HEIGHT, EAT_RUN_IN};
    const Vec3 mouth = bitten + Vec3(0, MOUTH_FROM_SKEWER.y, MOUTH_FROM_SKEWER.z);
    r.bite = s.Add({.name = "BiteEffect", .parent = camera, .position = FromEatingCamera(bitten - EAT_CAMERA_FROM_FINISH)});
    s.AddComponent(r.bite, "ParticleSystem", effect::BiteCrumbs());
    r.burp = s.Add({.name = "BurpEffect", .parent = camera, .position = FromEatingCamera(mouth + Vec3(0, 0.4f, -0.4f) - EAT_CAMERA_FROM_FINISH)});
    s.AddComponent(r.burp, "ParticleSystem", effect::BurpPuff());
}

float LongestTrack(const std::vector<LevelDesign>& designs) {
    float longest = 0;
    for (const LevelDesign& l : designs) longest = std::max(longest, FinishZ(l));
    return longest;
}

int AddWall(SceneFile& s, const char* name, float x, float longestTrack) {
    const float length = longestTrack + 4 - TRACK_BACK;
    const int wall = s.Add({.name = name, .position = {x, 1.5f, TRACK_BACK + length / 2}});
    s.AddComponent(wall, "BoxCollider", {{"size", ToJson(Vec3(1, 4, length))}});
    return wall;
}

/// The light every kitchen shares; each level brings its own sky and fog (LevelLayout).
void AddLight(SceneFile& s) {
    // Warm light from the upper right, a little behind the camera.
    const int light = s.Add({.name = "Directional Light", .position = {0, 10, 0}, .rotation = {50, -35, 0}});
    s.AddComponent(light, "Light", {{"color", "#fff0da"}, {"intensity", 1.0}});
}

Json Orders(const std::vector<LevelDesign>& designs) {
    Json orders = Json::array();
    for (const LevelDesign& level : designs) {
        Json lines = Json::array();
        for (const OrderLine& l : level.order) lines.push_back(OrderLineJson(static_cast<int>(l.kind), l.count));
        orders.push_back({{"_Challange", lines}});
    }
    return orders;
}

Json Ids(const std::array<int, 3>& ids) { return Json::array({ids[0], ids[1], ids[2]}); }

}  // namespace

Json MainSceneFile(const std::vector<LevelDesign>& designs) {
    SceneFile s;
    SceneWiring w;
    w.managers.gameManager = s.Add({.name = "GameManager"});
    w.managers.audioManager = s.Add({.name = "AudioManager"});
    w.managers.uiManager = s.Add({.name = "UIManager"});
    w.managers.challangeManager = s.Add({.name = "ChallangeManager"});
    const int analytics = s.Add({.name = "FacebookAnalytics"});
    s.AddComponent(analytics, "FacebookAnalytics", {{"attributionAppToken", "YOUR_ATTRIBUTION_APP_TOKEN"}});
    AddLight(s);
    w.runner = AddRunner(s);
    AddCamera(s, w.runner);
    const float longestTrack = LongestTrack(designs);
    w.runner.leftWall = AddWall(s, "LeftWall", -WALL_X, longestTrack);
    w.runner.rightWall = AddWall(s, "RightWall", WALL_X, longestTrack);

    w.levels.container = s.Add({.name = "Levels"});
    for (size_t i = 0; i < designs.size(); ++i) {
        const BuiltLevel built = BuildLevel(s, w.levels.container, designs[i], static_cast<int>(i));
        w.levels.heads.push_back(built.head);
        w.levels.isMale.push_back(HeadLooks()[i % HeadLooks().size()].male);
        // Levels 1 to 7 unlock a kind each; later entries repeat the last, never shown.
        const Kind unlocked = UnlockOrder()[std::min(i, UnlockOrder().size() - 1)];
        w.levels.unlockNames.push_back(Ingredient(unlocked).displayName);
        w.levels.unlockPictures.push_back(IngredientPicturePath(unlocked));
    }
    w.levels.orders = Orders(designs);
    for (const IngredientInfo& k : IngredientCatalog()) w.levels.ingredientSprites.push_back(IngredientPicturePath(k.kind));

    const int developerOptions = s.Add({.name = "DeveloperOptions"});
    w.managers.pauseMenu = s.Add({.name = "PauseMenu"});
    w.managers.levelReward = s.Add({.name = "LevelReward"});
    w.ui = BuildInterface(s, {w.managers.gameManager, w.managers.uiManager, w.managers.audioManager, w.runner.player, developerOptions,
                              w.managers.pauseMenu});
    const int events = s.Add({.name = "EventSystem"});
    s.AddComponent(events, "EventSystem");
    s.AddComponent(events, "StandaloneInputModule");
    // Taps anywhere feed the eating; the runner ignores them until it eats.
    const int taps = s.Add({.name = "EatingTaps"});
    s.AddComponent(taps, "PointerBinding", {{"target", w.runner.player}, {"fullScreen", true}, {"onDown", "OnTouchStart"}});
    // The hidden hold area of the developer login: the top left corner of a screen of any
    // height, held for a while.
    const int hold = s.Add({.name = "DeveloperHoldArea"});
    s.AddComponent(hold, "PointerBinding",
                   {{"target", developerOptions}, {"rect", {0, -DEVELOPER_HOLD_SIZE, DEVELOPER_HOLD_SIZE, DEVELOPER_HOLD_SIZE}}, {"anchor", {0, 1}},
                    {"onDown", "SetIsDown"}, {"onDownArgument", true}, {"onUp", "SetIsDown"}, {"onUpArgument", false}});
    s.AddComponent(developerOptions, "TALVOR.DeveloperOptions",
                   {{"_loginPanel", w.ui.loginPanel}, {"_devModeOffButton", w.ui.devModeOffButton}, {"_passwordInputField", w.ui.passwordInputField}});
    const int overlays = s.Add({.name = "DeveloperOverlays"});
    s.AddComponent(overlays, "DeveloperOverlays", {{"overlays", Ids(w.ui.overlays)}});

    w.tuning = {RUNNER_SPEED, RUNNER_SENSITIVITY, COMBO_WINDOW};
    WireScene(s, w);
    return s.ToJson();
}

}  // namespace scenegen
