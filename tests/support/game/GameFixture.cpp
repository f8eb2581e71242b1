/*
 * Builds a small playable scene as scene-file data, runs it in an engine and records what comes
 * out. MakeGameScene adds objects and components in order, gathering their ids both for the test
 * (FixtureIds) and for WireScene, which joins them up at the end. The Add functions then put
 * ingredients, volumes and hazards on its levels, so they need the ids that MakeGameScene filled
 * and must run before the scene is loaded. GameContext writes the finished scene to scene.json in
 * its data folder, loads it as scene 0, and from then on drives frames and pointer input. Results
 * are read back through SoundLog, the log capture and the analytics outbox file.
 */
#include "support/game/GameFixture.h"

#include "support/TestContext.h"

#include "app/scenegen/SceneWiring.h"
#include "game/hazards/ObstacleType.h"
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <sstream>

namespace game_test {

using engine::GameObject;

namespace {

using scenegen::Json;
using scenegen::NewObject;
using scenegen::Vec3;

// The bits add up to 116 and go to the player's Rigidbody as its constraints in AddRunner.
constexpr int kFreezeHeightAndRotation = 4 | 16 | 32 | 64;

// Both anchors get the same point, the parent's middle unless told otherwise, so no rectangle here
// is spread between two anchors. The anchor is used twice and therefore copied; position and size
// are used once and moved.
Json Rect(Json position, Json size, Json anchor = {0.5, 0.5}) {
    return {{"anchorMin", anchor}, {"anchorMax", anchor}, {"anchoredPosition", std::move(position)},
            {"sizeDelta", std::move(size)}};
}

// Builds a listener list with a single entry, the form the Button component's onClick takes here.
// The explicit array call keeps it a list even though it holds just one object. The target must be
// the id of an object already added.
Json Call(int target, const std::string& method, Json argument = nullptr) {
    return Json::array({{{"target", target}, {"method", method}, {"argument", std::move(argument)}}});
}

/// A UI object with a rectangle under `parent`.
int Ui(SceneFile& s, const std::string& name, int parent, Json position, Json size, bool active = true) {
    // The parent's id has to exist by now, which is why screens are built from the outside in.
    const int id = s.Add({.name = name, .parent = parent, .active = active});
    s.AddComponent(id, "RectTransform", Rect(std::move(position), std::move(size)));
    return id;
}

// Position and size are the same for every label, as they differ only in name, text and whether
// they start active.
int Label(SceneFile& s, const std::string& name, int parent, const std::string& text, bool active = true) {
    const int id = Ui(s, name, parent, {0, 0}, {400, 100}, active);
    s.AddComponent(id, "Text", {{"text", text}, {"fontSize", 48}});
    return id;
}

// The 200 by 200 rectangle gives GameContext::Tap a centre to press; the object's name is what a
// test taps it by.
int Button(SceneFile& s, const std::string& name, int parent, Json position, Json onClick, bool active = true) {
    const int id = Ui(s, name, parent, std::move(position), {200, 200}, active);
    s.AddComponent(id, "Image");
    s.AddComponent(id, "Button", {{"onClick", std::move(onClick)}});
    return id;
}

// Stays still until something plays it, then runs once for half a second.
int Burst(SceneFile& s, const std::string& name, int parent) {
    const int id = s.Add({.name = name, .parent = parent});
    s.AddComponent(id, "ParticleSystem", {{"playOnAwake", false}, {"looping", false}, {"duration", 0.5}});
    return id;
}

// A solid box: isTrigger is not set, unlike on the finish lines, ingredients and hazards.
int Box(SceneFile& s, NewObject object, Vec3 size) {
    const int id = s.Add(object);
    s.AddComponent(id, "BoxCollider", {{"size", scenegen::ToJson(size)}});
    return id;
}

/// The levels, each with a finish line, and the heads beside them, hidden.
void AddLevels(SceneFile& s, const FixtureOptions& o, FixtureIds& ids, scenegen::LevelWiring& levels) {
    ids.levels = levels.container = s.Add({.name = "Levels"});
    for (int i = 0; i < o.levels; ++i) {
        const int level = s.Add({.name = "Level " + std::to_string(i + 1), .parent = ids.levels});
        // Indices count from 0 while names count from 1: levelObjects[0] is "Level 1". The `level`
        // argument of AddIngredient, AddVolume and the hazard functions is this index.
        ids.levelObjects.push_back(level);
        // The box is 1 deep around z = 60, so it begins at z = 59.5, and its width of 8 equals the
        // floor's.
        const int finish = s.Add({.name = "FinishLine", .parent = level, .position = {0, 1, 60}, .tag = "FinishLine"});
        s.AddComponent(finish, "BoxCollider", {{"size", {8, 4, 1}}, {"isTrigger", true}});
    }
    // Only a negative count means one per level. 0 makes no heads at all, and 1 with three levels
    // leaves two levels without one.
    const int headCount = o.heads < 0 ? o.levels : o.heads;
    for (int i = 0; i < headCount; ++i) {
        // The place stays active and carries the position; the head below it starts inactive.
        // GameContext::Find therefore misses a head until it is shown, while FindAny finds it.
        const int parent = s.Add({.name = "HeadPlace " + std::to_string(i + 1), .position = {0, 7.2f, 60.71f}});
        const int head = s.Add({.name = "Head " + std::to_string(i + 1), .parent = parent, .active = false});
        s.AddComponent(head, "Animator", {{"controller", std::string(BROCHETTE_TEST_FIXTURES) + "/head.json"}});
        ids.heads.push_back(head);
        levels.heads.push_back(head);
    }
}

/// The character: body, skewer and holder, bursts, the floor and the walls.
scenegen::RunnerIds AddRunner(SceneFile& s, FixtureIds& ids) {
    // Most ids are stored twice, in `r` for the wiring and in `ids` for the test.
    scenegen::RunnerIds r;
    r.player = ids.player = s.Add({.name = "Player", .position = {0, 1, 0}, .tag = "Player"});
    ids.body = s.Add({.name = "Body", .parent = ids.player});
    r.stick = ids.stick = s.Add({.name = "Stick", .parent = ids.player, .position = {0, 0.5f, 0.5f}});
    // Offsets add up along the chain: player (0, 1, 0), stick +(0, 0.5, 0.5), holder +(0, 0, 0.5),
    // so the holder starts at (0, 1.5, 1). ForkSetup's default height of 1.5 matches this, so
    // moving the stick means moving the forks too.
    r.holder = ids.holder = s.Add({.name = "IngredientsParent", .parent = ids.stick, .position = {0, 0, 0.5f}});
    // The first pickup burst hangs on the player and the other four hang on that first one. The
    // test on `i` must come before pickup[0] is read, as the list is still empty in the first
    // round.
    for (int i = 0; i < 5; ++i) r.pickup.push_back(Burst(s, "Collect " + std::to_string(i), i == 0 ? ids.player : r.pickup[0]));
    for (int i = 0; i < 3; ++i) r.loss.push_back(Burst(s, "Explode " + std::to_string(i), ids.player));
    r.bite = Burst(s, "BiteEffect", ids.player);
    r.burp = Burst(s, "BurpEffect", ids.player);
    r.emptySkewerPoint = s.Add({.name = "EmptySkewerPoint", .parent = ids.player, .position = {3, 0, 0}});
    // One unit thick around y = -0.5, so its top is at y = 0. The player's box is 2 high around y
    // = 1 and just reaches it. Along the track it spans z = -50 to 250, well past the finish line
    // at 60.
    ids.floor = Box(s, {.name = "Floor", .position = {0, -0.5f, 100}}, {8, 1, 300});
    // Walls 1 thick at x = -3.5 and 3.5 have their inner faces at -3 and 3. The player's box is 1
    // wide, so its centre has room from -2.5 to 2.5.
    r.leftWall = ids.leftWall = Box(s, {.name = "LeftWall", .position = {-3.5f, 1, 100}}, {1, 4, 300});
    r.rightWall = ids.rightWall = Box(s, {.name = "RightWall", .position = {3.5f, 1, 100}}, {1, 4, 300});
    s.AddComponent(ids.player, "Rigidbody", {{"useGravity", false}, {"constraints", kFreezeHeightAndRotation}});
    s.AddComponent(ids.player, "BoxCollider", {{"size", {1, 2, 1}}, {"center", {0, 0, 0}}});
    return r;
}

// The camera starts with isFollow off, so its own position, not the offset, is where it first
// stands.
void AddCamera(SceneFile& s, FixtureIds& ids) {
    ids.camera = s.Add({.name = "Main Camera", .position = {0, 8, -12}, .tag = "MainCamera"});
    s.AddComponent(ids.camera, "MainCamera", {{"offset", {0, 11.2, -8.430767}}, {"isFollow", false}});
    s.AddComponent(ids.camera, "CameraShaker");
}

/// The screens, named as in the real scene, standing in the safe area as the real scene's do.
scenegen::InterfaceIds AddScreens(SceneFile& s, const scenegen::ManagerIds& m, FixtureIds& ids) {
    scenegen::InterfaceIds ui;
    ids.canvas = ui.canvas = s.Add({.name = "Canvas"});
    // Anchored at the corner (0, 0) with its middle at half its size, the canvas covers 0 to 1080
    // by 0 to 1920. GameContext's tap positions are given in these same coordinates.
    s.AddComponent(ids.canvas, "RectTransform", Rect({540, 960}, {1080, 1920}, {0, 0}));
    s.AddComponent(ids.canvas, "Canvas");
    s.AddComponent(ids.canvas, "CanvasScaler", {{"referenceResolution", {1080, 1920}}});
    s.AddComponent(ids.canvas, "GraphicRaycaster");
    const int eventSystem = s.Add({.name = "EventSystem"});
    s.AddComponent(eventSystem, "EventSystem");
    s.AddComponent(eventSystem, "StandaloneInputModule");

    ui.safeArea = Ui(s, "SafeArea", ids.canvas, {0, 0}, {1080, 1920});
    s.AddComponent(ui.safeArea, "SafeArea");
    ui.mainPagePanel = Ui(s, "mainPagePanel", ui.safeArea, {0, 0}, {1080, 1920});
    // The order panel and the game view's slots stand beside the screens: the start sequence
    // shows them while the main page is gone and before the in-game panel opens.
    ui.menuPanel = Ui(s, "menuPanel", ui.safeArea, {0, 600}, {900, 400});
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The cast keeps the sum signed: the slots land at x = -300, 0 and 300. With a size_t the
        // negative start would wrap to a huge number. The slot alone is hidden, so showing it also
        // shows its picture and quantity.
        const int slot = Ui(s, "OrderSlot" + n, ui.menuPanel, {-300 + 300 * static_cast<int>(i), 0}, {250, 250}, false);
        ui.orderImages[i] = Ui(s, "orderImage" + n, slot, {0, 0}, {200, 200});
        s.AddComponent(ui.orderImages[i], "Image");
        ui.quantities[i] = Label(s, "quantity" + n, slot, "");
    }
    // The listeners name the managers by id, so the managers must have been added before the
    // screens.
    ui.tapToStartButton = Button(s, "tapToStartButton", ui.mainPagePanel, {0, -400}, Call(m.gameManager, "OnTapToStart"));
    // The on and off buttons of a pair share one place and differ in the argument: the "On" one
    // sends false, the "Off" one true.
    ui.soundOnButton = Button(s, "soundOnButton", ui.mainPagePanel, {-400, 850}, Call(m.audioManager, "MuteToggle", false));
    ui.soundOffButton = Button(s, "soundOffButton", ui.mainPagePanel, {-400, 850}, Call(m.audioManager, "MuteToggle", true));
    ui.vibrationOnButton = Button(s, "vibrationOnButton", ui.mainPagePanel, {-180, 850}, Call(m.audioManager, "VibrateToggle", false));
    ui.vibrationOffButton = Button(s, "vibrationOffButton", ui.mainPagePanel, {-180, 850}, Call(m.audioManager, "VibrateToggle", true));
    ui.menuLevelNumber = Label(s, "menuLevelNumber", ui.mainPagePanel, "LEVEL");

    ui.inGamePanel = Ui(s, "inGamePanel", ui.safeArea, {0, 0}, {1080, 1920}, false);
    ui.levelNumber = Label(s, "levelNumber", ui.inGamePanel, "LEVEL");
    ui.comboText = Label(s, "comboText", ui.inGamePanel, "", false);
    ui.progressBar = Ui(s, "progressBar", ui.inGamePanel, {0, 930}, {1000, 20});
    // The fill is made before the Slider because the Slider's data refers to it by id.
    const int progressFill = Ui(s, "ProgressFill", ui.progressBar, {0, 0}, {0, 0});
    s.AddComponent(ui.progressBar, "Slider", {{"fillRect", progressFill}, {"minValue", 0}, {"maxValue", 1}});
    s.AddComponent(ui.progressBar, "RunProgress", {{"bar", ui.progressBar}});
    // Added here, ahead of the pause buttons, because their listeners need its id. MakeGameScene
    // passes the id on to the wiring afterwards.
    ids.pauseMenu = s.Add({.name = "PauseMenu"});
    ui.pauseButton = Button(s, "pauseButton", ui.inGamePanel, {420, 820}, Call(ids.pauseMenu, "OnPause"));
    const int gameSlots = Ui(s, "ChallangeSlots", ui.safeArea, {0, 0}, {1080, 1920});
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const int slot = Ui(s, "ChallangeSlot" + n, gameSlots, {-300 + 300 * static_cast<int>(i), 800}, {200, 200}, false);
        // Here picture, text and check are hidden one by one as well as the slot, so showing the
        // slot alone shows nothing, unlike in the order panel.
        ui.challangeImages[i] = Ui(s, "challangeImage" + n, slot, {0, 0}, {150, 150}, false);
        s.AddComponent(ui.challangeImages[i], "Image");
        ui.challangesTexts[i] = Label(s, "challangesText" + n, slot, "", false);
        ui.checks[i] = Ui(s, "check" + n, slot, {0, 0}, {100, 100}, false);
    }
    // The flying pictures' template: active (its copies keep that) and off the screen.
    ui.orderImagePrefab = Ui(s, "orderImagePrefab", ids.canvas, {-2000, 0}, {200, 200});
    s.AddComponent(ui.orderImagePrefab, "Image");
    ui.joyStick = Ui(s, "joyStick", ui.safeArea, {0, -600}, {400, 400}, false);
    // The centre is in canvas coordinates and must agree with the rectangle above: the middle
    // (540, 960) moved by (0, -600) is (540, 360). The radius of 200 is half the rectangle's
    // width.
    s.AddComponent(ui.joyStick, "Joystick", {{"center", {540, 360}}, {"radius", 200}});
    ui.tapHand = Ui(s, "tapHand", ui.safeArea, {0, -300}, {200, 200}, false);
    const int eatingTaps = s.Add({.name = "EatingTaps", .parent = ids.canvas});
    // A full-screen binding needs no rectangle of its own; it turns a press into the player's
    // OnTouchStart.
    s.AddComponent(eatingTaps, "PointerBinding", {{"target", ids.player}, {"fullScreen", true}, {"onDown", "OnTouchStart"}});

    ui.levelCompletePanel = Ui(s, "levelCompletePanel", ui.safeArea, {0, 0}, {1080, 1920}, false);
    // Starts above the screen: its middle is 1500 over the panel's and it is 1000 high, so its
    // lower edge is at 1000, beyond the panel's upper edge at 960. The fail panel's background
    // starts likewise.
    ui.levelCompleteBg = Ui(s, "levelCompleteBg", ui.levelCompletePanel, {0, 1500}, {1000, 1000});
    ui.levelCounter = Label(s, "levelCounter", ui.levelCompleteBg, "LEVEL");
    for (size_t i = 0; i < 3; ++i)
        ui.stars[i] = Ui(s, "Star" + std::to_string(i + 1), ui.levelCompleteBg, {-200 + 200 * static_cast<int>(i), -150}, {150, 150}, false);
    ui.earnedText = Label(s, "earnedText", ui.levelCompleteBg, "");
    ui.balanceText = Label(s, "balanceText", ui.levelCompletePanel, "");
    ui.coinArea = Ui(s, "EarnedCoins", ui.levelCompleteBg, {0, -300}, {500, 150});
    // Refers to balanceText and the canvas by id, so both have to be added before this component.
    s.AddComponent(ui.coinArea, "TALVOR.CoinAnimator",
                   {{"_canvas", ids.canvas}, {"_destination", ui.balanceText}, {"_customArea", ui.coinArea},
                    {"_coinSprite", "sprites/ui/coin.png"}, {"_useCustomArea", true}, {"_size", {70, 70}}});
    ids.levelReward = s.Add({.name = "LevelReward"});
    ui.continueButton = Button(s, "continueButton", ui.levelCompletePanel, {0, -167}, Call(m.uiManager, "OnContinue"));
    ui.levelFailPanel = Ui(s, "levelFailPanel", ui.safeArea, {0, 0}, {1080, 1920}, false);
    ui.levelFailBg = Ui(s, "levelFailBg", ui.levelFailPanel, {0, 1500}, {1000, 1000});
    ui.failCauseText = Label(s, "FailText", ui.levelFailBg, "THE SKEWER DIDN'T MAKE IT");
    ui.tryAgain = Button(s, "tryAgain", ui.levelFailPanel, {0, -167}, Call(m.gameManager, "OnRestartGame"));
    ui.unclockPanel = Ui(s, "unclockPanel", ui.safeArea, {0, 0}, {1080, 1920}, false);
    // At scale zero the panel and all in it have no extent, even once it is active, until its
    // scale is raised.
    s.SetScale(ui.unclockPanel, Vec3(0));
    ui.unlockImage = Ui(s, "unlockImage", ui.unclockPanel, {0, 200}, {500, 500});
    s.AddComponent(ui.unlockImage, "Image");
    ui.unlockIngredienText = Label(s, "unlockIngredienText", ui.unclockPanel, "");
    Button(s, "unlockContinueButton", ui.unclockPanel, {0, -500}, Call(m.gameManager, "OnRestartGame"));
    // Hangs on the canvas itself rather than on the safe area like the other panels.
    ui.pausePanel = Ui(s, "pausePanel", ids.canvas, {0, 0}, {1080, 1920}, false);
    Button(s, "resumeButton", ui.pausePanel, {0, 200}, Call(ids.pauseMenu, "OnResume"));
    Button(s, "restartButton", ui.pausePanel, {0, 0}, Call(ids.pauseMenu, "OnRestart"));
    Button(s, "homeButton", ui.pausePanel, {0, -200}, Call(ids.pauseMenu, "OnHome"));
    return ui;
}

/// The options' orders, voices and unlocks.
void DescribeLevels(const FixtureOptions& o, scenegen::LevelWiring& levels) {
    for (int i = 0; i < o.levels; ++i) {
        const size_t at = static_cast<size_t>(i);
        // Without given flags the levels alternate: index 0 true, 1 false, 2 true. Given flags are
        // read once per level, so there must be at least as many as levels.
        levels.isMale.push_back(o.isMale.empty() ? i % 2 == 0 : static_cast<bool>(o.isMale[at]));
        Json lines = Json::array();
        // Levels beyond the end of the given orders fall back to one line of kind 1, total 3. A
        // level whose entry is present but empty gets an order without lines.
        if (at < o.orders.size())
            for (auto [kind, total] : o.orders[at]) lines.push_back(scenegen::OrderLineJson(kind, total));
        else
            lines.push_back(scenegen::OrderLineJson(1, 3));
        levels.orders.push_back({{"_Challange", lines}});
    }
    // Replaces the list built above with the given flags in full, so a list longer than the number
    // of levels keeps its extra entries.
    if (!o.isMale.empty()) {
        levels.isMale = Json::array();
        for (bool b : o.isMale) levels.isMale.push_back(b);
    }
    // As with the heads, only a negative count means one per level; 0 leaves both arrays empty.
    // Names and pictures grow together and so stay equally long, the pictures being null.
    const int unlocks = o.unlockEntries < 0 ? o.levels : o.unlockEntries;
    for (int i = 0; i < unlocks; ++i) {
        levels.unlockNames.push_back("Ingredient " + std::to_string(i));
        levels.unlockPictures.push_back(nullptr);
    }
    for (int i = 0; i < 13; ++i) levels.ingredientSprites.push_back(nullptr);
}

}  // namespace

// `ids` should be a fresh object for each scene: AddLevels appends to levelObjects and heads, so
// ids left from an earlier scene would shift every level index.
SceneFile MakeGameScene(const FixtureOptions& o, FixtureIds& ids) {
    SceneFile s;
    scenegen::SceneWiring w;
    // Managers first, as the real scene lists them.
    ids.gameManager = w.managers.gameManager = s.Add({.name = "GameManager"});
    ids.audio = w.managers.audioManager = s.Add({.name = "AudioManager"});
    ids.ui = w.managers.uiManager = s.Add({.name = "UIManager"});
    ids.orders = w.managers.challangeManager = s.Add({.name = "ChallangeManager"});
    ids.analytics = s.Add({.name = "Analytics"});
    s.AddComponent(ids.analytics, "FacebookAnalytics", {{"attributionAppToken", "YOUR_ATTRIBUTION_APP_TOKEN"}});
    AddLevels(s, o, ids, w.levels);
    w.runner = AddRunner(s, ids);
    AddCamera(s, ids);
    w.ui = AddScreens(s, w.managers, ids);
    // These two objects are created by AddScreens, so their ids can reach the wiring only after it
    // has returned.
    w.managers.pauseMenu = ids.pauseMenu;
    w.managers.levelReward = ids.levelReward;
    DescribeLevels(o, w.levels);
    // Filled by position: speed, sensitivity, combo window. The order must follow the fields of
    // the tuning struct.
    w.tuning = {o.defaultSpeed, o.defaultSensitivity, o.comboWindow};
    // Comes last, as it works from the ids collected in all the steps above.
    scenegen::WireScene(s, w);
    return s;
}

int AddIngredient(SceneFile& s, const FixtureIds& ids, int level, int kind, float zPose, engine::Vector3 position,
                  const std::string& name) {
    // `at` throws std::out_of_range for a level the fixture does not have, instead of hanging the
    // ingredient on a wrong parent. The position is relative to that level.
    const int id = s.Add({.name = name.empty() ? "Ingredient" : name,
                          .parent = ids.levelObjects.at(static_cast<size_t>(level)),
                          .position = position,
                          .tag = "Ingredient"});
    const int sparkle = s.Add({.name = "Sparkle", .parent = id});
    s.AddComponent(sparkle, "ParticleSystem", {{"looping", true}});
    const int flames = s.Add({.name = "Flames", .parent = id});
    s.AddComponent(flames, "ParticleSystem", {{"playOnAwake", false}});
    // zPose serves as the height of the shape, the depth of the trigger box and the component's
    // ZPose, so the three cannot drift apart.
    const Json shape = {{"shape", "cylinder"}, {"radius", 0.4}, {"height", zPose}};
    Json bites = Json::array();
    // Each bitten shape is a copy of the whole one plus its number of bites, in the order 1, 2, 3.
    for (int b = 1; b <= 3; ++b) {
        Json bitten = shape;
        bitten["bites"] = b;
        bites.push_back(bitten);
    }
    s.AddComponent(id, "MeshFilter", {{"mesh", shape}});
    s.AddComponent(id, "MeshRenderer", {{"materials", {std::string(BROCHETTE_TEST_FIXTURES) + "/ingredient.json"}}});
    s.AddComponent(id, "BoxCollider", {{"size", {0.8, 0.8, zPose}}, {"isTrigger", true}});
    // Added after the sparkle and flames because it refers to them by id; _MeshFilter points back
    // to the ingredient itself.
    s.AddComponent(id, "Ingredient",
                   {{"_IngredientType", kind},
                    {"ZPose", zPose},
                    {"_Color", {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff"}},
                    {"_ParticleSystem", sparkle},
                    {"burningPE", flames},
                    {"burningColor", "#202020"},
                    {"_MeshFilter", id},
                    {"bites", bites}});
    return id;
}

int AddVolume(SceneFile& s, const FixtureIds& ids, int level, const std::string& tag, engine::Vector3 position,
              engine::Vector3 size) {
    // The tag doubles as the object's name, so several volumes with one tag also share a name and
    // a search by name yields just one of them.
    const int id = s.Add({.name = tag, .parent = ids.levelObjects.at(static_cast<size_t>(level)), .position = position, .tag = tag});
    s.AddComponent(id, "BoxCollider", {{"size", scenegen::ToJson(size)}, {"isTrigger", true}});
    return id;
}

// ---- recorders ------------------------------------------------------------------------------

void SoundLog::Attach() {
    // Needs a running engine: without a current audio system nothing is attached and both lists
    // stay empty.
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return;
    // The observer keeps a pointer to this log, so the log must stay at its address for as long as
    // the audio system can report to it.
    audio->AddObserver([this](engine::PlaybackEventKind kind, const engine::AudioSource& source) {
        // The name is chosen in steps: the clip's path, or the source's own name when it has no
        // clip, and then the sound table's entry name if the source belongs to one. The manager is
        // looked up at each event, so a reloaded scene's table is used.
        std::string name = source.clip() ? source.clip()->assetPath() : source.name();
        if (AudioManager* manager = AudioManager::Instance())
            for (const Sound& entry : manager->sounds)
                if (entry.source.Get() == &source) name = entry.name;
        // Kinds other than Played and Stopped are not recorded.
        if (kind == engine::PlaybackEventKind::Played) played.push_back(name);
        else if (kind == engine::PlaybackEventKind::Stopped) stopped.push_back(name);
    });
}

// Matches whole names only, so a sound from the table must be asked for by its entry name, not by
// its clip path.
int SoundLog::Count(const std::string& name) const {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// ---- the context ------------------------------------------------------------------------------

GameContext::GameContext(const std::filesystem::path& dataDir, GameEngineOptions options)
    : dataDir_(dataDir.empty() ? testing_support::MakeTempDir("brochette-game") : dataDir),
      ownDataDir_(dataDir.empty()) {
    // Shared between the engine's sinks and this context, so log() does not depend on the engine
    // keeping it alive.
    capture_ = std::make_shared<engine::LogCapture>();
    engine::EngineConfig config;
    config.dataDir = dataDir_;
    config.logSinks.push_back(capture_);
    // The fixture's scene is the build's scene number 0, so that reloads rebuild it.
    config.scenes = {(dataDir_ / "scene.json").string()};
    if (options.runId.empty()) options.runId = "test";
    engine_ = CreateGameEngine(std::move(config), options);
}

GameContext::~GameContext() {
    // The engine goes first: it works in the data folder, and its audio system may still call the
    // observer that points into sounds_. Member order alone would destroy sounds_ before engine_.
    engine_.reset();
    // A folder passed in by the test is left in place, so a second context can start on the same
    // data.
    if (ownDataDir_) {
        std::error_code ec;
        // The overload with an error code does not throw, which matters inside a destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

bool GameContext::LoadText(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadScene reads the file.
    std::ofstream(dataDir_ / "scene.json") << text;
    if (!engine_->LoadScene(0)) return false;
    // Attached once per context, as a second observer would record every sound twice. The first
    // load comes before it, so sounds started within that call are not in the log.
    if (!soundsAttached_) sounds_.Attach();
    soundsAttached_ = true;
    return true;
}

bool GameContext::Load(const SceneFile& scene) { return LoadText(scene.ToJson().dump()); }

void GameContext::StepFrames(int n) { engine_->StepFrames(n, kStep); }
void GameContext::Simulate(double seconds) { engine_->Simulate(seconds, kStep); }

void GameContext::TapScreen() {
    auto* input = engine_->GetSubsystem<engine::InputSystem>();
    // Press and release each get a frame of their own, so the game sees the pointer held for one
    // frame before it goes up.
    input->PushPointerDown(540, 1200);
    StepFrames(1);
    input->PushPointerUp(540, 1200);
    StepFrames(1);
}

bool GameContext::Tap(const std::string& name) {
    // Find sees active objects only, so a hidden button gives false without any frame being
    // stepped.
    GameObject* go = Find(name);
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    auto* input = engine_->GetSubsystem<engine::InputSystem>();
    if (!rect || !input) return false;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. For tapToStartButton,
    // with the safe area filling a 1080 by 1920 canvas, that is (540, 960 - 400) = (540, 560).
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    input->PushPointerDown(c.x, c.y);
    StepFrames(1);
    input->PushPointerUp(c.x, c.y);
    StepFrames(1);
    // True means that the press and release were sent, not that a button answered; something lying
    // on top may have taken them.
    return true;
}

void GameContext::HoldAxis(float value) {
    if (auto* input = engine_->GetSubsystem<engine::InputSystem>()) input->PushAxis("Horizontal", value);
}

GameObject* GameContext::FindAny(const std::string& name) const {
    GameObject* found = nullptr;
    engine::ForEachLoadedObject([&](GameObject& go) {
        // The walk cannot be broken off, so the test on `found` keeps the first match while the
        // rest are passed over.
        if (!found && go.name() == name) found = &go;
    });
    return found;
}

std::vector<json> GameContext::OutboxEvents() const {
    std::vector<json> out;
    // Read afresh on every call. If the file does not exist yet, the loop does not run and the
    // result is empty.
    std::ifstream in(dataDir_ / "analytics-outbox.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions switched off, a line that is not valid JSON gives a discarded value,
        // which is no object and is skipped below.
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event")) out.push_back(j);
    }
    return out;
}

// Empty when no error was logged, so it can be compared with "" as well as printed.
std::string ErrorLines(const engine::LogCapture& log) {
    std::string out;
    for (const auto& l : log.lines)
        if (l.level == engine::LogLevel::Error) out += l.text + "\n";
    return out;
}

// ---- hazards --------------------------------------------------------------------------------

namespace {

// Indexed by ObstacleType's number, so the order must follow that enum.
const char* const kObstacleNames[] = {"Knife", "ForkHazard", "GasStove", "Spatula"};

// Decides the hazard's build in AddHazard: these two kinds get an animated parent, the others only
// a trigger box.
bool HasBlade(int kind) {
    const auto type = static_cast<ObstacleType>(kind);
    return type == ObstacleType::Knife || type == ObstacleType::Spatula;
}

int LevelObject(const FixtureIds& ids, int level) { return ids.levelObjects.at(static_cast<size_t>(level)); }

}  // namespace

int AddBlade(SceneFile& s, const FixtureIds& ids, int level, int kind, engine::Vector3 position,
             const std::string& name) {
    const int blade = s.Add({.name = name, .parent = LevelObject(ids, level), .position = position});
    // The last argument adds the component disabled.
    s.AddComponent(blade, "Animator", {{"controller", std::string(BROCHETTE_TEST_FIXTURES) + "/blade.json"}}, false);
    const bool spatula = kind == static_cast<int>(ObstacleType::Spatula);
    s.AddComponent(blade, "AudioSource",
                   {{"clip", spatula ? "sounds/spatula_slap.ogg" : "sounds/knife_chop.ogg"},
                    {"playOnAwake", false},
                    {"spatialBlend", 1},
                    {"minDistance", 16},
                    {"maxDistance", 45}});
    const int slam = s.Add({.name = name + "Slam", .parent = blade});
    s.AddComponent(slam, "ParticleSystem", {{"playOnAwake", false}, {"looping", false}, {"duration", 0.3}});
    // Ties the parts together by id: the particle system on the child, and the audio source on
    // this same object.
    s.AddComponent(blade, "SlamEffect", {{"ps", slam}, {"_ObstacleType", kind}, {"_AudioSource", blade}});
    return blade;
}

HazardIds AddHazard(SceneFile& s, const FixtureIds& ids, int level, int kind, engine::Vector3 position,
                    engine::Vector3 size, const std::string& name) {
    // The table is read only when no name is given; `kind` must then be one of its indices, 0 to
    // 3.
    const std::string n = name.empty() ? kObstacleNames[kind] : name;
    HazardIds h;
    if (HasBlade(kind)) {
        h.blade = AddBlade(s, ids, level, kind, position, n);
        // No position is given, as the box belongs at the blade's own origin; being its child, it
        // moves along with the animation.
        h.volume = s.Add({.name = n + "Volume", .parent = h.blade});
    } else {
        h.volume = s.Add({.name = n, .parent = LevelObject(ids, level), .position = position});
    }
    s.AddComponent(h.volume, "BoxCollider", {{"size", scenegen::ToJson(size)}, {"isTrigger", true}});
    s.AddComponent(h.volume, "Obstacles", {{"_ObstacleType", kind}});
    return h;
}

int AddFork(SceneFile& s, const FixtureIds& ids, int level, const ForkSetup& f, const std::string& name) {
    const int fork = s.Add({.name = name, .parent = LevelObject(ids, level), .position = f.position, .rotation = f.rotation});
    // Being a child, the point turns with the fork: under the default 90 degrees about z, an
    // offset along its y axis points to the world's -x.
    const int point = s.Add({.name = name + "Point", .parent = fork, .position = f.snatchPoint});
    s.AddComponent(fork, "BoxCollider", {{"size", scenegen::ToJson(f.size)}, {"isTrigger", true}});
    s.AddComponent(fork, "Fork",
                   {{"maxDistance", f.maxDistance}, {"rayDirection", f.rayDirection}, {"snatchPoint", point},
                    {"moveValue", f.moveValue}, {"direction", f.direction},
                    {"horizontalDirection", f.horizontalDirection}});
    return fork;
}

}  // namespace game_test
