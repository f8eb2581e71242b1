#include "support/game/GameFixture.h"

#include "support/TestContext.h"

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

int SceneJson::Add(const std::string& name, json extra) {
    json o = std::move(extra);
    o["id"] = next_;
    o["name"] = name;
    if (!o.contains("components")) o["components"] = json::array();
    objects_.push_back(std::move(o));
    return next_++;
}

json& SceneJson::Object(int id) {
    for (json& o : objects_)
        if (o["id"] == id) return o;
    throw std::runtime_error("no fixture object " + std::to_string(id));
}

void SceneJson::AddComponent(int id, const std::string& type, json fields) {
    Object(id)["components"].push_back({{"type", type}, {"fields", std::move(fields)}});
}

json& SceneJson::Fields(int id, const std::string& type) {
    for (json& c : Object(id)["components"])
        if (c["type"] == type) return c["fields"];
    AddComponent(id, type);
    return Object(id)["components"].back()["fields"];
}

std::string SceneJson::Dump() const { return json{{"objects", objects_}}.dump(1); }

namespace {

constexpr int kFreezeHeightAndRotation = 4 | 16 | 32 | 64;

json Rect(json position, json size, json anchor = {0.5, 0.5}) {
    return {{"anchorMin", anchor}, {"anchorMax", anchor}, {"anchoredPosition", std::move(position)},
            {"sizeDelta", std::move(size)}};
}

json Call(int target, const std::string& method, json argument = nullptr) {
    return json::array({{{"target", target}, {"method", method}, {"argument", std::move(argument)}}});
}

/// A UI object with a rectangle under `parent`.
int Ui(SceneJson& s, const std::string& name, int parent, json position, json size, bool active = true) {
    const int id = s.Add(name, {{"parent", parent}, {"active", active}});
    s.AddComponent(id, "RectTransform", Rect(std::move(position), std::move(size)));
    return id;
}

int Label(SceneJson& s, const std::string& name, int parent, const std::string& text, bool active = true) {
    const int id = Ui(s, name, parent, {0, 0}, {400, 100}, active);
    s.AddComponent(id, "Text", {{"text", text}, {"fontSize", 48}});
    return id;
}

int Button(SceneJson& s, const std::string& name, int parent, json position, json onClick, bool active = true) {
    const int id = Ui(s, name, parent, std::move(position), {200, 200}, active);
    s.AddComponent(id, "Image");
    s.AddComponent(id, "Button", {{"onClick", std::move(onClick)}});
    return id;
}

int Burst(SceneJson& s, const std::string& name, int parent) {
    const int id = s.Add(name, {{"parent", parent}});
    s.AddComponent(id, "ParticleSystem", {{"playOnAwake", false}, {"looping", false}, {"duration", 0.5}});
    return id;
}

json SoundEntry(const std::string& name, const std::string& clip, bool loop = false) {
    return {{"name", name}, {"clip", clip}, {"volume", 1}, {"pitch", 1}, {"loop", loop}};
}

}  // namespace

SceneJson MakeGameScene(const FixtureOptions& o, FixtureIds& ids) {
    SceneJson s;
    const int headCount = o.heads < 0 ? o.levels : o.heads;
    const int unlocks = o.unlockEntries < 0 ? o.levels : o.unlockEntries;

    // Managers first, as the real scene lists them.
    ids.gameManager = s.Add("GameManager");
    ids.audio = s.Add("AudioManager");
    ids.ui = s.Add("UIManager");
    ids.orders = s.Add("ChallangeManager");
    ids.analytics = s.Add("Analytics");
    s.AddComponent(ids.analytics, "FacebookAnalytics", {{"attributionAppToken", "YOUR_ATTRIBUTION_APP_TOKEN"}});

    // Levels, each with a finish line; heads beside them, hidden.
    ids.levels = s.Add("Levels");
    for (int i = 0; i < o.levels; ++i) {
        const int level = s.Add("Level " + std::to_string(i + 1), {{"parent", ids.levels}});
        ids.levelObjects.push_back(level);
        const int finish = s.Add("FinishLine", {{"parent", level}, {"tag", "FinishLine"}, {"position", {0, 1, 60}}});
        s.AddComponent(finish, "BoxCollider", {{"size", {8, 4, 1}}, {"isTrigger", true}});
    }
    for (int i = 0; i < headCount; ++i) {
        const int parent = s.Add("HeadPlace " + std::to_string(i + 1), {{"position", {0, 7.2, 60.71}}});
        const int head = s.Add("Head " + std::to_string(i + 1), {{"parent", parent}, {"active", false}});
        s.AddComponent(head, "Animator", {{"controller", std::string(BROCHETTE_TEST_FIXTURES) + "/head.json"}});
        ids.heads.push_back(head);
    }

    // The character: body, skewer and holder, bursts, walls.
    ids.player = s.Add("Player", {{"tag", "Player"}, {"position", {0, 1, 0}}});
    ids.body = s.Add("Body", {{"parent", ids.player}});
    ids.stick = s.Add("Stick", {{"parent", ids.player}, {"position", {0, 0.5, 0.5}}});
    ids.holder = s.Add("IngredientsParent", {{"parent", ids.stick}, {"position", {0, 0, 0.5}}});
    std::vector<int> collide, explode;
    for (int i = 0; i < 5; ++i) collide.push_back(Burst(s, "Collect " + std::to_string(i), i == 0 ? ids.player : 0));
    for (int i = 1; i < 5; ++i) s.Object(collide[static_cast<size_t>(i)])["parent"] = collide[0];
    for (int i = 0; i < 3; ++i) explode.push_back(Burst(s, "Explode " + std::to_string(i), ids.player));
    const int bite = Burst(s, "BiteEffect", ids.player);
    const int burp = Burst(s, "BurpEffect", ids.player);
    const int emptyPoint = s.Add("EmptySkewerPoint", {{"parent", ids.player}, {"position", {3, 0, 0}}});
    const int floor = s.Add("Floor", {{"position", {0, -0.5, 100}}});
    s.AddComponent(floor, "BoxCollider", {{"size", {8, 1, 300}}});
    ids.leftWall = s.Add("LeftWall", {{"position", {-3.5, 1, 100}}});
    s.AddComponent(ids.leftWall, "BoxCollider", {{"size", {1, 4, 300}}});
    ids.rightWall = s.Add("RightWall", {{"position", {3.5, 1, 100}}});
    s.AddComponent(ids.rightWall, "BoxCollider", {{"size", {1, 4, 300}}});
    s.AddComponent(ids.player, "Rigidbody", {{"useGravity", false}, {"constraints", kFreezeHeightAndRotation}});
    s.AddComponent(ids.player, "BoxCollider", {{"size", {1, 2, 1}}, {"center", {0, 0, 0}}});

    // Camera.
    ids.camera = s.Add("Main Camera", {{"tag", "MainCamera"}, {"position", {0, 8, -12}}});
    s.AddComponent(ids.camera, "MainCamera", {{"offset", {0, 11.2, -8.430767}}, {"isFollow", false}});
    s.AddComponent(ids.camera, "CameraShaker");

    // Screens.
    ids.canvas = s.Add("Canvas");
    s.AddComponent(ids.canvas, "RectTransform", Rect({540, 960}, {1080, 1920}, {0, 0}));
    s.AddComponent(ids.canvas, "Canvas");
    s.AddComponent(ids.canvas, "CanvasScaler", {{"referenceResolution", {1080, 1920}}});
    s.AddComponent(ids.canvas, "GraphicRaycaster");
    const int eventSystem = s.Add("EventSystem");
    s.AddComponent(eventSystem, "EventSystem");
    s.AddComponent(eventSystem, "StandaloneInputModule");

    // The screens stand in the safe area, as the real scene's do.
    const int safeArea = Ui(s, "SafeArea", ids.canvas, {0, 0}, {1080, 1920});
    s.AddComponent(safeArea, "SafeArea");
    const int mainPage = Ui(s, "mainPagePanel", safeArea, {0, 0}, {1080, 1920});
    // The order panel and the game view's slots stand beside the screens: the start sequence
    // shows them while the main page is gone and before the in-game panel opens.
    const int menu = Ui(s, "menuPanel", safeArea, {0, 600}, {900, 400});
    std::vector<int> orderImages, quantities, gameImages, counters, checks;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const int slot = Ui(s, "OrderSlot" + n, menu, {-300 + 300 * i, 0}, {250, 250}, false);
        orderImages.push_back(Ui(s, "orderImage" + n, slot, {0, 0}, {200, 200}));
        s.AddComponent(orderImages.back(), "Image");
        quantities.push_back(Label(s, "quantity" + n, slot, ""));
    }
    const int tapToStart = Button(s, "tapToStartButton", mainPage, {0, -400}, Call(ids.gameManager, "OnTapToStart"));
    const int soundOn = Button(s, "soundOnButton", mainPage, {-400, 850}, Call(ids.audio, "MuteToggle", false));
    const int soundOff = Button(s, "soundOffButton", mainPage, {-400, 850}, Call(ids.audio, "MuteToggle", true));
    const int vibOn = Button(s, "vibrationOnButton", mainPage, {-180, 850}, Call(ids.audio, "VibrateToggle", false));
    const int vibOff = Button(s, "vibrationOffButton", mainPage, {-180, 850}, Call(ids.audio, "VibrateToggle", true));
    const int menuLevelLabel = Label(s, "menuLevelNumber", mainPage, "LEVEL");

    const int inGame = Ui(s, "inGamePanel", safeArea, {0, 0}, {1080, 1920}, false);
    const int levelLabel = Label(s, "levelNumber", inGame, "LEVEL");
    const int comboLabel = Label(s, "comboText", inGame, "", false);
    const int progressBar = Ui(s, "progressBar", inGame, {0, 930}, {1000, 20});
    const int progressFill = Ui(s, "ProgressFill", progressBar, {0, 0}, {0, 0});
    s.AddComponent(progressBar, "Slider", {{"fillRect", progressFill}, {"minValue", 0}, {"maxValue", 1}});
    s.AddComponent(progressBar, "RunProgress", {{"bar", progressBar}});
    ids.pauseMenu = s.Add("PauseMenu");
    const int pauseButton = Button(s, "pauseButton", inGame, {420, 820}, Call(ids.pauseMenu, "OnPause"));
    const int gameSlots = Ui(s, "ChallangeSlots", safeArea, {0, 0}, {1080, 1920});
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const int slot = Ui(s, "ChallangeSlot" + n, gameSlots, {-300 + 300 * i, 800}, {200, 200}, false);
        gameImages.push_back(Ui(s, "challangeImage" + n, slot, {0, 0}, {150, 150}, false));
        s.AddComponent(gameImages.back(), "Image");
        counters.push_back(Label(s, "challangesText" + n, slot, "", false));
        checks.push_back(Ui(s, "check" + n, slot, {0, 0}, {100, 100}, false));
    }
    // The flying pictures' template: active (its copies keep that) and off the screen.
    const int prefab = Ui(s, "orderImagePrefab", ids.canvas, {-2000, 0}, {200, 200});
    s.AddComponent(prefab, "Image");
    const int joystick = Ui(s, "joyStick", safeArea, {0, -600}, {400, 400}, false);
    s.AddComponent(joystick, "Joystick", {{"center", {540, 360}}, {"radius", 200}});
    const int tapHand = Ui(s, "tapHand", safeArea, {0, -300}, {200, 200}, false);
    const int eatingTaps = s.Add("EatingTaps", {{"parent", ids.canvas}});
    s.AddComponent(eatingTaps, "PointerBinding", {{"target", ids.player}, {"fullScreen", true}, {"onDown", "OnTouchStart"}});

    const int completePanel = Ui(s, "levelCompletePanel", safeArea, {0, 0}, {1080, 1920}, false);
    const int completeBg = Ui(s, "levelCompleteBg", completePanel, {0, 1500}, {1000, 1000});
    const int completeLabel = Label(s, "levelCounter", completeBg, "LEVEL");
    std::vector<int> stars;
    for (int i = 0; i < 3; ++i) stars.push_back(Ui(s, "Star" + std::to_string(i + 1), completeBg, {-200 + 200 * i, -150}, {150, 150}, false));
    const int earned = Label(s, "earnedText", completeBg, "");
    const int balance = Label(s, "balanceText", completePanel, "");
    const int coinArea = Ui(s, "EarnedCoins", completeBg, {0, -300}, {500, 150});
    s.AddComponent(coinArea, "TALVOR.CoinAnimator",
                   {{"_canvas", ids.canvas}, {"_destination", balance}, {"_customArea", coinArea},
                    {"_coinSprite", "sprites/ui/coin.png"}, {"_useCustomArea", true}, {"_size", {70, 70}}});
    ids.levelReward = s.Add("LevelReward");
    s.AddComponent(ids.levelReward, "LevelReward",
                   {{"stars", stars}, {"earnedText", earned}, {"balanceText", balance}, {"coinsPerIngredient", 2},
                    {"coinsPerLine", 10}, {"coinsPerStar", 5}, {"balanceDelay", 2.35}, {"balanceTime", 0.4}});
    const int continueButton = Button(s, "continueButton", completePanel, {0, -167}, Call(ids.ui, "OnContinue"));
    const int failPanel = Ui(s, "levelFailPanel", safeArea, {0, 0}, {1080, 1920}, false);
    const int failBg = Ui(s, "levelFailBg", failPanel, {0, 1500}, {1000, 1000});
    const int failText = Label(s, "FailText", failBg, "THE SKEWER DIDN'T MAKE IT");
    const int tryAgain = Button(s, "tryAgain", failPanel, {0, -167}, Call(ids.gameManager, "OnRestartGame"));
    const int unlockPanel = Ui(s, "unclockPanel", safeArea, {0, 0}, {1080, 1920}, false);
    s.Object(unlockPanel)["scale"] = {0, 0, 0};
    const int unlockImage = Ui(s, "unlockImage", unlockPanel, {0, 200}, {500, 500});
    s.AddComponent(unlockImage, "Image");
    const int unlockText = Label(s, "unlockIngredienText", unlockPanel, "");
    Button(s, "unlockContinueButton", unlockPanel, {0, -500}, Call(ids.gameManager, "OnRestartGame"));
    const int pausePanel = Ui(s, "pausePanel", ids.canvas, {0, 0}, {1080, 1920}, false);
    Button(s, "resumeButton", pausePanel, {0, 200}, Call(ids.pauseMenu, "OnResume"));
    Button(s, "restartButton", pausePanel, {0, 0}, Call(ids.pauseMenu, "OnRestart"));
    Button(s, "homeButton", pausePanel, {0, -200}, Call(ids.pauseMenu, "OnHome"));
    s.AddComponent(ids.pauseMenu, "PauseMenu", {{"pauseButton", pauseButton}, {"pausePanel", pausePanel}});

    // Manager fields.
    std::vector<int> levelHeads = ids.heads;
    s.AddComponent(ids.gameManager, "GameManager",
                   {{"levels", ids.levels}, {"levelNumber", levelLabel}, {"menuLevelNumber", menuLevelLabel},
                    {"heads", levelHeads}});
    json isMale = json::array();
    for (int i = 0; i < o.levels; ++i)
        isMale.push_back(o.isMale.empty() ? i % 2 == 0 : static_cast<bool>(o.isMale[static_cast<size_t>(i)]));
    if (!o.isMale.empty()) {
        isMale = json::array();
        for (bool b : o.isMale) isMale.push_back(b);
    }
    s.AddComponent(ids.audio, "AudioManager",
                   {{"themes", {"sounds/theme_1.ogg", "sounds/theme_2.ogg"}},
                    {"bites", {"sounds/bite_1.ogg", "sounds/bite_2.ogg", "sounds/bite_3.ogg"}},
                    {"maleVoice", {"sounds/male_yummy.ogg"}},
                    {"femaleVoice", {"sounds/female_yummy.ogg"}},
                    {"sounds",
                     {SoundEntry("Theme", "sounds/theme_1.ogg", true), SoundEntry("Button", "sounds/button.ogg"),
                      SoundEntry("Fill", "sounds/fill.ogg"), SoundEntry("ChallangeComplete", "sounds/challange_complete.ogg"),
                      SoundEntry("IngredientCollect", "sounds/ingredient_collect.ogg"),
                      SoundEntry("Snatch", "sounds/snatch.ogg"), SoundEntry("Burn", "sounds/burn.ogg", true),
                      SoundEntry("GameOver", "sounds/game_over.ogg"), SoundEntry("Bites", "sounds/bite_1.ogg"),
                      SoundEntry("Burp", "sounds/burp.ogg"), SoundEntry("Male", "sounds/male_yummy.ogg"),
                      SoundEntry("Female", "sounds/female_yummy.ogg"), SoundEntry("LevelComplete", "sounds/level_complete.ogg"),
                      SoundEntry("IngredientUnlock", "sounds/ingredient_unlock.ogg")}},
                    {"soundButtons", {soundOn, soundOff}},
                    {"vibrationButtons", {vibOn, vibOff}},
                    {"isMale", isMale}});
    json names = json::array(), pictures = json::array(), sprites = json::array();
    for (int i = 0; i < unlocks; ++i) {
        names.push_back("Ingredient " + std::to_string(i));
        pictures.push_back(nullptr);
    }
    for (int i = 0; i < 13; ++i) sprites.push_back(nullptr);
    s.AddComponent(ids.ui, "UIManager",
                   {{"mainPagePanel", mainPage}, {"tapToStartButton", tapToStart}, {"inGamePanel", inGame},
                    {"joyStick", joystick}, {"tapHand", tapHand}, {"levelCompletePanel", completePanel},
                    {"levelCompleteBg", completeBg}, {"continueButton", continueButton},
                    {"levelCounter", completeLabel}, {"levelReward", ids.levelReward}, {"levelFailPanel", failPanel},
                    {"levelFailBg", failBg}, {"tryAgain", tryAgain}, {"failCauseText", failText},
                    {"failCauseTexts", {"YOU FELL", "EMPTY SKEWER"}}, {"ingredientSprites", sprites}, {"unclockPanel", unlockPanel},
                    {"unlockIngredienText", unlockText}, {"unlockIngredientName", names},
                    {"unlockImage", unlockImage}, {"unlockImageSpirite", pictures}});
    json orders = json::array();
    for (int i = 0; i < o.levels; ++i) {
        json lines = json::array();
        if (static_cast<size_t>(i) < o.orders.size()) {
            for (auto [kind, total] : o.orders[static_cast<size_t>(i)])
                lines.push_back({{"_IngredientType", kind}, {"count", 0}, {"totalCount", total}});
        } else {
            lines.push_back({{"_IngredientType", 1}, {"count", 0}, {"totalCount", 3}});
        }
        orders.push_back({{"_Challange", lines}});
    }
    s.AddComponent(ids.orders, "ChallangeManager",
                   {{"_Challanges", orders}, {"challangesText", counters}, {"checks", checks},
                    {"isChecked", {false, false, false}}, {"orderImage1", orderImages[0]},
                    {"orderImage2", orderImages[1]}, {"orderImage3", orderImages[2]},
                    {"challangeImage1", gameImages[0]}, {"challangeImage2", gameImages[1]},
                    {"challangeImage3", gameImages[2]}, {"orderImagePrefab", prefab}, {"quantity", quantities},
                    {"menuPanel", menu}});
    s.AddComponent(ids.player, "Player",
                   {{"rb", ids.player}, {"speed", 0}, {"defaultSpeed", o.defaultSpeed},
                    {"sensitivity", o.defaultSensitivity}, {"defaultSensitivity", o.defaultSensitivity},
                    {"ingredientsParent", ids.holder}, {"comboText", comboLabel},
                    {"comboTextStrings", {"NICE!", "GREAT!", "AWESOME!"}},
                    {"textColor", {"#ffff00", "#ff8000", "#00ff00"}}, {"comboWindow", o.comboWindow},
                    {"ingredientCollideParticles", collide},
                    {"ingredientExplodeEffect", explode}, {"stick", ids.stick}, {"biteEffect", bite},
                    {"burpEffect", burp}, {"leftWall", ids.leftWall}, {"rightWall", ids.rightWall},
                    {"EmptySkewerPoint", emptyPoint}});
    return s;
}

int AddIngredient(SceneJson& s, const FixtureIds& ids, int level, int kind, float zPose, engine::Vector3 position,
                  const std::string& name) {
    const int id = s.Add(name.empty() ? "Ingredient" : name,
                         {{"parent", ids.levelObjects.at(static_cast<size_t>(level))},
                          {"tag", "Ingredient"},
                          {"position", {position.x, position.y, position.z}}});
    const int sparkle = s.Add("Sparkle", {{"parent", id}});
    s.AddComponent(sparkle, "ParticleSystem", {{"looping", true}});
    const int flames = s.Add("Flames", {{"parent", id}});
    s.AddComponent(flames, "ParticleSystem", {{"playOnAwake", false}});
    const json shape = {{"shape", "cylinder"}, {"radius", 0.4}, {"height", zPose}};
    json bites = json::array();
    for (int b = 1; b <= 3; ++b) {
        json bitten = shape;
        bitten["bites"] = b;
        bites.push_back(bitten);
    }
    s.AddComponent(id, "MeshFilter", {{"mesh", shape}});
    s.AddComponent(id, "MeshRenderer", {{"materials", {std::string(BROCHETTE_TEST_FIXTURES) + "/ingredient.json"}}});
    s.AddComponent(id, "BoxCollider", {{"size", {0.8, 0.8, zPose}}, {"isTrigger", true}});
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

int AddVolume(SceneJson& s, const FixtureIds& ids, int level, const std::string& tag, engine::Vector3 position,
              engine::Vector3 size) {
    const int id = s.Add(tag, {{"parent", ids.levelObjects.at(static_cast<size_t>(level))},
                               {"tag", tag},
                               {"position", {position.x, position.y, position.z}}});
    s.AddComponent(id, "BoxCollider", {{"size", {size.x, size.y, size.z}}, {"isTrigger", true}});
    return id;
}

// ---- recorders ------------------------------------------------------------------------------

void SoundLog::Attach() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio) return;
    audio->AddObserver([this](engine::PlaybackEventKind kind, const engine::AudioSource& source) {
        std::string name = source.clip() ? source.clip()->assetPath() : source.name();
        if (AudioManager* manager = AudioManager::Instance())
            for (const Sound& entry : manager->sounds)
                if (entry.source.Get() == &source) name = entry.name;
        if (kind == engine::PlaybackEventKind::Played) played.push_back(name);
        else if (kind == engine::PlaybackEventKind::Stopped) stopped.push_back(name);
    });
}

int SoundLog::Count(const std::string& name) const {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// ---- the context ------------------------------------------------------------------------------

GameContext::GameContext(const std::filesystem::path& dataDir, GameEngineOptions options)
    : dataDir_(dataDir.empty() ? testing_support::MakeTempDir("brochette-game") : dataDir),
      ownDataDir_(dataDir.empty()) {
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
    engine_.reset();
    if (ownDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

bool GameContext::LoadText(const std::string& text) {
    std::ofstream(dataDir_ / "scene.json") << text;
    if (!engine_->LoadScene(0)) return false;
    if (!soundsAttached_) sounds_.Attach();
    soundsAttached_ = true;
    return true;
}

bool GameContext::Load(const SceneJson& scene) { return LoadText(scene.Dump()); }

void GameContext::StepFrames(int n) { engine_->StepFrames(n, kStep); }
void GameContext::Simulate(double seconds) { engine_->Simulate(seconds, kStep); }

bool GameContext::Tap(const std::string& name) {
    GameObject* go = Find(name);
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    auto* input = engine_->GetSubsystem<engine::InputSystem>();
    if (!rect || !input) return false;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    input->PushPointerDown(c.x, c.y);
    StepFrames(1);
    input->PushPointerUp(c.x, c.y);
    StepFrames(1);
    return true;
}

void GameContext::HoldAxis(float value) {
    if (auto* input = engine_->GetSubsystem<engine::InputSystem>()) input->PushAxis("Horizontal", value);
}

GameObject* GameContext::FindAny(const std::string& name) const {
    GameObject* found = nullptr;
    engine::ForEachLoadedObject([&](GameObject& go) {
        if (!found && go.name() == name) found = &go;
    });
    return found;
}

std::vector<json> GameContext::OutboxEvents() const {
    std::vector<json> out;
    std::ifstream in(dataDir_ / "analytics-outbox.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event")) out.push_back(j);
    }
    return out;
}

std::string ErrorLines(const engine::LogCapture& log) {
    std::string out;
    for (const auto& l : log.lines)
        if (l.level == engine::LogLevel::Error) out += l.text + "\n";
    return out;
}

// ---- hazards --------------------------------------------------------------------------------

namespace {

const char* const kObstacleNames[] = {"Knife", "ForkHazard", "GasStove", "Spatula"};

json Xyz(engine::Vector3 v) { return {v.x, v.y, v.z}; }

bool HasBlade(int kind) {
    const auto type = static_cast<ObstacleType>(kind);
    return type == ObstacleType::Knife || type == ObstacleType::Spatula;
}

}  // namespace

int AddBlade(SceneJson& s, const FixtureIds& ids, int level, int kind, engine::Vector3 position,
             const std::string& name) {
    const int blade =
        s.Add(name, {{"parent", ids.levelObjects.at(static_cast<size_t>(level))}, {"position", Xyz(position)}});
    s.AddComponent(blade, "Animator", {{"controller", std::string(BROCHETTE_TEST_FIXTURES) + "/blade.json"}});
    s.Object(blade)["components"].back()["enabled"] = false;
    const bool spatula = kind == static_cast<int>(ObstacleType::Spatula);
    s.AddComponent(blade, "AudioSource",
                   {{"clip", spatula ? "sounds/spatula_slap.ogg" : "sounds/knife_chop.ogg"},
                    {"playOnAwake", false},
                    {"spatialBlend", 1},
                    {"minDistance", 16},
                    {"maxDistance", 45}});
    const int slam = s.Add(name + "Slam", {{"parent", blade}});
    s.AddComponent(slam, "ParticleSystem", {{"playOnAwake", false}, {"looping", false}, {"duration", 0.3}});
    s.AddComponent(blade, "SlamEffect", {{"ps", slam}, {"_ObstacleType", kind}, {"_AudioSource", blade}});
    return blade;
}

HazardIds AddHazard(SceneJson& s, const FixtureIds& ids, int level, int kind, engine::Vector3 position,
                    engine::Vector3 size, const std::string& name) {
    const std::string n = name.empty() ? kObstacleNames[kind] : name;
    HazardIds h;
    if (HasBlade(kind)) {
        h.blade = AddBlade(s, ids, level, kind, position, n);
        h.volume = s.Add(n + "Volume", {{"parent", h.blade}});
    } else {
        h.volume =
            s.Add(n, {{"parent", ids.levelObjects.at(static_cast<size_t>(level))}, {"position", Xyz(position)}});
    }
    s.AddComponent(h.volume, "BoxCollider", {{"size", Xyz(size)}, {"isTrigger", true}});
    s.AddComponent(h.volume, "Obstacles", {{"_ObstacleType", kind}});
    return h;
}

int AddFork(SceneJson& s, const FixtureIds& ids, int level, const ForkSetup& f, const std::string& name) {
    const int fork = s.Add(name, {{"parent", ids.levelObjects.at(static_cast<size_t>(level))},
                                  {"position", Xyz(f.position)},
                                  {"rotation", Xyz(f.rotation)}});
    const int point = s.Add(name + "Point", {{"parent", fork}, {"position", Xyz(f.snatchPoint)}});
    s.AddComponent(fork, "BoxCollider", {{"size", Xyz(f.size)}, {"isTrigger", true}});
    s.AddComponent(fork, "Fork",
                   {{"maxDistance", f.maxDistance}, {"rayDirection", f.rayDirection}, {"snatchPoint", point},
                    {"moveValue", f.moveValue}, {"direction", f.direction},
                    {"horizontalDirection", f.horizontalDirection}});
    return fork;
}

}  // namespace game_test
