#include "app/scenegen/Interface.h"

#include "app/scenegen/Pictures.h"

#include <fmt/format.h>

namespace scenegen {

namespace {

const Rgba INK = Rgba::Hex("#4a2c1a");
const Rgba WHITE = Rgba::Hex("#ffffff");
constexpr int MIDDLE_CENTER = 4;
/// How far a backdrop reaches past the safe area, beyond any phone's notch or rounded corner.
constexpr float DIM_BLEED = 400;

/// Where a rectangle sits: its anchors (both at one point unless stretched), pivot, offset, size.
struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

RectPlacement At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, position, size}; }
RectPlacement Centred(Vec2 position, Vec2 size) { return At({0.5f, 0.5f}, position, size); }
RectPlacement Stretched(Vec2 anchorMin, Vec2 anchorMax) { return {anchorMin, anchorMax, {0, 0}, {0, 0}}; }
RectPlacement FullScreen() { return Stretched({0, 0}, {1, 1}); }

class UiBuilder {
public:
    explicit UiBuilder(SceneFile& s) : s_(s) {}

    int Rect(const std::string& name, int parent, const RectPlacement& r, bool active = true) {
        const int id = s_.Add({.name = name, .parent = parent, .active = active});
        s_.AddComponent(id, "RectTransform",
                        {{"anchorMin", ToJson(r.anchorMin)}, {"anchorMax", ToJson(r.anchorMax)}, {"pivot", ToJson(r.pivot)},
                         {"anchoredPosition", ToJson(r.position)}, {"sizeDelta", ToJson(r.size)}});
        return id;
    }

    int Picture(const std::string& name, int parent, const RectPlacement& r, const char* sprite, bool active = true) {
        const int id = Rect(name, parent, r, active);
        // Pictures without a sprite are filled in by the game; white leaves theirs untinted.
        Json fields = {{"color", "#ffffff"}, {"preserveAspect", true}};
        if (sprite) fields["sprite"] = sprite;
        s_.AddComponent(id, "Image", fields);
        return id;
    }

    /// A picture in a colour of its own: the sprite's pixels multiplied by `colour`.
    int Tinted(const std::string& name, int parent, const RectPlacement& r, const char* sprite, const Rgba& colour) {
        const int id = Rect(name, parent, r);
        s_.AddComponent(id, "Image", {{"color", ToJson(colour)}, {"preserveAspect", true}, {"sprite", sprite}, {"raycastTarget", false}});
        return id;
    }

    /// A plain coloured rectangle; it stops the pointer only when `blocks`.
    int Colour(const std::string& name, int parent, const RectPlacement& r, const Rgba& colour, bool blocks) {
        const int id = Rect(name, parent, r);
        s_.AddComponent(id, "Image", {{"color", ToJson(colour)}, {"raycastTarget", blocks}});
        return id;
    }

    int Label(const std::string& name, int parent, const RectPlacement& r, const std::string& text, int fontSize, const Rgba& colour = WHITE,
              bool active = true) {
        const int id = Rect(name, parent, r, active);
        s_.AddComponent(id, "Text",
                        {{"text", text}, {"font", FONT}, {"fontSize", fontSize}, {"alignment", MIDDLE_CENTER},
                         {"color", ToJson(colour)}, {"raycastTarget", false}});
        return id;
    }

    int Button(const std::string& name, int parent, const RectPlacement& r, const char* sprite, int target, const char* method,
               Json argument = nullptr, bool active = true) {
        const int id = Picture(name, parent, r, sprite, active);
        OnClick(id, target, method, std::move(argument));
        return id;
    }

    /// A button with nothing of its own to show: its children show it.
    int HitArea(const std::string& name, int parent, const RectPlacement& r, int target, const char* method) {
        const int id = Colour(name, parent, r, Rgba{1, 1, 1, 0}, true);
        OnClick(id, target, method, nullptr);
        return id;
    }

    void OnClick(int id, int target, const char* method, Json argument) {
        s_.AddComponent(id, "Button", {{"onClick", {{{"target", target}, {"method", method}, {"argument", std::move(argument)}}}}});
    }

    /// The touch stick on `id`; its knob follows the deflection.
    void Joystick(int id, int knob) {
        s_.AddComponent(id, "Joystick",
                        {{"center", ToJson(Vec2(JOYSTICK_X, JOYSTICK_Y))},
                         {"radius", JOYSTICK_RADIUS},
                         {"handle", knob},
                         {"floating", true},
                         {"area", {0, 0, 1, JOYSTICK_AREA_HEIGHT}},
                         {"fadeSeconds", 0.25}});
        s_.AddComponent(id, "JoystickFade");
    }

    /// An editable field on `id`, showing what is typed in the label `text`.
    void InputField(int id, int text) { s_.AddComponent(id, "InputField", {{"text", ""}, {"textComponent", text}}); }

    /// A component with nothing of the interface's own to set up.
    void Component(int id, const char* type, Json fields = Json::object()) { s_.AddComponent(id, type, std::move(fields)); }

    /// A result screen's dimmed backdrop, which also keeps taps from the screens below it. It
    /// reaches past the safe area that holds the screens, over the notch and the home bar.
    void Dim(int parent) {
        Colour("Dim", parent, {{0, 0}, {1, 1}, {0, 0}, {2 * DIM_BLEED, 2 * DIM_BLEED}}, Rgba{0.15f, 0.08f, 0.04f, 0.55f}, true);
    }

private:
    SceneFile& s_;
};

/// The order panel at the top of the main page. It is no part of the main page, which goes at
/// the tap: it stays on screen through the start sequence, shrinking, and the sequence hides it.
/// It stands clear of the game view's slots above it, which show from the tap on.
void OrderPanel(UiBuilder& ui, InterfaceIds& ids) {
    ids.menuPanel = ui.Picture("menuPanel", ids.safeArea, At({0.5f, 1}, {0, -560}, {960, 420}), ui_picture::PANEL_ORDER);
    ui.Label("OrderTitle", ids.menuPanel, Centred({0, 158}, {900, 90}), "YOUR ORDER", 58);
    for (int i = 0; i < kMaxOrderLines; ++i) {
        const std::string n = std::to_string(i + 1);
        const int slot = ui.Picture("OrderSlot" + n, ids.menuPanel, Centred({-290.0f + 290.0f * float(i), -50}, {260, 300}), ui_picture::SLOT, false);
        ids.orderImages[size_t(i)] = ui.Picture("orderImage" + n, slot, Centred({0, 28}, {200, 200}), nullptr);
        const int badge = ui.Picture("QuantityBadge" + n, slot, Centred({0, -106}, {150, 64}), ui_picture::BADGE);
        ids.quantities[size_t(i)] = ui.Label("quantity" + n, badge, Centred({0, 2}, {150, 64}), "", 46);
    }
}

void MainPage(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    ids.mainPagePanel = ui.Rect("mainPagePanel", ids.safeArea, FullScreen());
    // The button takes the whole lower half; its pill and label pulse with it.
    ids.tapToStartButton = ui.HitArea("tapToStartButton", ids.mainPagePanel, Stretched({0, 0}, {1, 0.5f}), t.gameManager,
                                      "OnTapToStart");
    ui.Picture("StartPill", ids.tapToStartButton, Centred({0, -180}, {760, 200}), ui_picture::BUTTON_START);
    ui.Label("StartLabel", ids.tapToStartButton, Centred({0, -172}, {720, 120}), "TAP TO START", 72);
    ui.Picture("StartHand", ids.tapToStartButton, Centred({250, -330}, {170, 200}), ui_picture::TAP_HAND);
    ids.soundOnButton = ui.Button("soundOnButton", ids.mainPagePanel, At({1, 1}, {-130, -130}, {180, 180}), ui_picture::SOUND_ON,
                                  t.audioManager, "MuteToggle", false);
    ids.soundOffButton = ui.Button("soundOffButton", ids.mainPagePanel, At({1, 1}, {-130, -130}, {180, 180}), ui_picture::SOUND_OFF,
                                   t.audioManager, "MuteToggle", true, false);
    ids.vibrationOnButton = ui.Button("vibrationOnButton", ids.mainPagePanel, At({1, 1}, {-330, -130}, {180, 180}),
                                      ui_picture::VIBRATION_ON, t.audioManager, "VibrateToggle", false);
    ids.vibrationOffButton = ui.Button("vibrationOffButton", ids.mainPagePanel, At({1, 1}, {-330, -130}, {180, 180}),
                                       ui_picture::VIBRATION_OFF, t.audioManager, "VibrateToggle", true, false);
    // Between the switches in the top right corner and the order panel.
    const int badge = ui.Picture("MenuLevelBadge", ids.mainPagePanel, At({0.5f, 1}, {0, -282}, {360, 110}), ui_picture::BADGE);
    ids.menuLevelNumber = ui.Label("menuLevelNumber", badge, Centred({0, 4}, {360, 100}), "LEVEL 1", 62);
}

/// The run's progress along the top edge: a dark track that the accent colour fills from the left.
void ProgressBar(UiBuilder& ui, InterfaceIds& ids) {
    ids.progressBar = ui.Colour("progressBar", ids.inGamePanel, At({0.5f, 1}, {0, -18}, {1000, 22}), Rgba{0.15f, 0.08f, 0.04f, 0.45f}, false);
    const int fill = ui.Colour("ProgressFill", ids.progressBar, FullScreen(), AccentColour(), false);
    ui.Component(ids.progressBar, "Slider", {{"fillRect", fill}, {"direction", 0}, {"minValue", 0}, {"maxValue", 1}, {"value", 0}});
    ui.Component(ids.progressBar, "RunProgress", {{"bar", ids.progressBar}});
}

void InGame(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    ids.inGamePanel = ui.Rect("inGamePanel", ids.safeArea, FullScreen(), false);
    ProgressBar(ui, ids);
    const int badge = ui.Picture("LevelBadge", ids.inGamePanel, At({0.5f, 1}, {0, -74}, {280, 90}), ui_picture::BADGE);
    ids.levelNumber = ui.Label("levelNumber", badge, Centred({0, 4}, {280, 84}), "LEVEL 1", 46);
    ids.pauseButton = ui.Button("pauseButton", ids.inGamePanel, At({1, 1}, {-100, -115}, {140, 140}), ui_picture::PAUSE, t.pauseMenu, "OnPause");
    ids.comboText = ui.Label("comboText", ids.inGamePanel, Centred({0, 300}, {800, 140}), "GREAT!", 96, Rgba::Hex("#ffe14d"), false);
    // The order slots are no part of the in-game panel, which opens at the end of the start
    // sequence: the flying order pictures land in them from the tap on.
    const int slots = ui.Rect("ChallangeSlots", ids.safeArea, FullScreen());
    for (int i = 0; i < kMaxOrderLines; ++i) {
        const std::string n = std::to_string(i + 1);
        const int slot = ui.Picture("ChallangeSlot" + n, slots, At({0.5f, 1}, {-220.0f + 220.0f * float(i), -232}, {180, 207}),
                                    ui_picture::SLOT, false);
        ids.challangeImages[size_t(i)] = ui.Picture("challangeImage" + n, slot, Centred({0, 20}, {130, 130}), nullptr, false);
        ids.challangesTexts[size_t(i)] = ui.Label("challangesText" + n, slot, Centred({0, -70}, {170, 56}), "", 42, INK, false);
        ids.checks[size_t(i)] = ui.Picture("check" + n, slot, Centred({0, -64}, {80, 80}), ui_picture::CHECK, false);
    }
    ids.joyStick = ui.Picture("joyStick", ids.safeArea, At({0.5f, 0}, {JOYSTICK_X - 540, JOYSTICK_Y}, {2 * JOYSTICK_RADIUS, 2 * JOYSTICK_RADIUS}),
                              ui_picture::JOYSTICK_BASE, false);
    const int knob = ui.Picture("Knob", ids.joyStick, Centred({0, 0}, {170, 170}), ui_picture::JOYSTICK_KNOB);
    ui.Joystick(ids.joyStick, knob);
    ids.tapHand = ui.Picture("tapHand", ids.safeArea, Centred({180, -420}, {240, 280}), ui_picture::TAP_HAND, false);
}

/// A result screen: dim backdrop, a panel that slides in from above, and a button that slides
/// up from below the screen (the game moves both by their anchored positions).
int ResultScreen(UiBuilder& ui, int canvas, const char* panelName, const char* bgName, int& panel, int& bg) {
    panel = ui.Rect(panelName, canvas, FullScreen(), false);
    ui.Dim(panel);
    bg = ui.Picture(bgName, panel, Centred({0, 1900}, {900, 820}), ui_picture::PANEL_RESULT);
    return panel;
}

void LevelComplete(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    ResultScreen(ui, ids.safeArea, "levelCompletePanel", "levelCompleteBg", ids.levelCompletePanel, ids.levelCompleteBg);
    ui.Label("CompleteTitle", ids.levelCompleteBg, Centred({0, 312}, {860, 120}), "YUMMY!", 84);
    ids.levelCounter = ui.Label("levelCounter", ids.levelCompleteBg, Centred({0, 150}, {860, 150}), "LEVEL 1", 130, INK);
    ui.Label("CompleteText", ids.levelCompleteBg, Centred({0, 30}, {860, 90}), "COMPLETE!", 70, Rgba::Hex("#3cc45a"));
    // Dim places for the stars; the reward lights as many as the order earned.
    for (int i = 0; i < kMaxStars; ++i) {
        const int place = ui.Tinted(fmt::format("StarPlace{}", i + 1), ids.levelCompleteBg,
                                    Centred({-200.0f + 200.0f * float(i), i == 1 ? -100.0f : -125.0f}, {150, 150}), ui_picture::STAR,
                                    Rgba{0.45f, 0.32f, 0.24f, 0.35f});
        ids.stars[size_t(i)] = ui.Picture(fmt::format("Star{}", i + 1), place, Centred({0, 0}, {150, 150}), ui_picture::STAR, false);
    }
    ids.coinArea = ui.Rect("EarnedCoins", ids.levelCompleteBg, Centred({0, -285}, {520, 150}));
    ui.Picture("EarnedCoin", ids.coinArea, Centred({-110, 0}, {100, 100}), ui_picture::COIN);
    ids.earnedText = ui.Label("earnedText", ids.coinArea, Centred({60, 0}, {260, 110}), "+0", 84, INK);
    const int balance = ui.Picture("CoinBalance", ids.levelCompletePanel, At({1, 1}, {-190, -120}, {300, 100}), ui_picture::BADGE);
    ids.balanceCoin = ui.Picture("BalanceCoin", balance, Centred({-105, 0}, {86, 86}), ui_picture::COIN);
    ids.balanceText = ui.Label("balanceText", balance, Centred({30, 3}, {190, 90}), "0", 56);
    // It plays when the screen opens, as the component does at its start: the coins gather
    // around the amount earned and fly to the balance.
    ui.Component(ids.coinArea, "TALVOR.CoinAnimator",
                 {{"_canvas", ids.canvas}, {"_destination", ids.balanceCoin}, {"_customArea", ids.coinArea}, {"_coinSprite", ui_picture::COIN},
                  {"_coinSimulationType", 1}, {"_useCustomArea", true}, {"_shouldBeInsideTheArea", true}, {"_size", {70, 70}},
                  {"_amount", COINS_FLOWN}, {"_timeToReachDestination", 0.35}});
    ids.continueButton = ui.Button("continueButton", ids.levelCompletePanel, At({0.5f, 0}, {0, -167}, {600, 190}), ui_picture::BUTTON_GREEN,
                                   t.uiManager, "OnContinue");
    ui.Label("ContinueLabel", ids.continueButton, Centred({0, 10}, {560, 120}), "CONTINUE", 70);
}

void LevelFail(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    ResultScreen(ui, ids.safeArea, "levelFailPanel", "levelFailBg", ids.levelFailPanel, ids.levelFailBg);
    ui.Label("FailTitle", ids.levelFailBg, Centred({0, 312}, {860, 120}), "OH NO!", 84);
    ids.failCauseText = ui.Label("FailText", ids.levelFailBg, Centred({0, 70}, {820, 200}), "THE SKEWER\nDIDN'T MAKE IT", 76, INK);
    ui.Label("FailHint", ids.levelFailBg, Centred({0, -170}, {820, 90}), "TRY ONCE MORE", 56, Rgba::Hex("#f0453a"));
    ids.tryAgain = ui.Button("tryAgain", ids.levelFailPanel, At({0.5f, 0}, {0, -167}, {600, 190}), ui_picture::BUTTON_RED, t.gameManager,
                             "OnRestartGame");
    ui.Label("TryAgainLabel", ids.tryAgain, Centred({0, 10}, {560, 120}), "TRY AGAIN", 70);
}

void Unlock(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    // Starts at scale zero: the game pops it up to full size.
    ids.unclockPanel = ui.Rect("unclockPanel", ids.safeArea, FullScreen(), false);
    ui.Dim(ids.unclockPanel);
    const int card = ui.Picture("UnlockCard", ids.unclockPanel, Centred({0, 80}, {900, 1100}), ui_picture::PANEL_UNLOCK);
    ui.Label("UnlockTitle", card, Centred({0, 452}, {860, 120}), "NEW INGREDIENT!", 70);
    ui.Picture("UnlockRays", card, Centred({0, 40}, {760, 760}), ui_picture::RAYS);
    ids.unlockImage = ui.Picture("unlockImage", card, Centred({0, 40}, {480, 480}), nullptr);
    ids.unlockIngredienText = ui.Label("unlockIngredienText", card, Centred({0, -340}, {860, 140}), "", 110, INK);
    const int button = ui.Button("unlockContinueButton", ids.unclockPanel, At({0.5f, 0}, {0, 228}, {600, 190}), ui_picture::BUTTON_GREEN,
                                 t.gameManager, "OnRestartGame");
    ui.Label("UnlockContinueLabel", button, Centred({0, 10}, {560, 120}), "CONTINUE", 70);
}

/// The pause panel over the run: resume, restart the level, or home to the main page.
void Pause(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    ids.pausePanel = ui.Rect("pausePanel", ids.safeArea, FullScreen(), false);
    ui.Dim(ids.pausePanel);
    const int card = ui.Picture("PauseCard", ids.pausePanel, Centred({0, 60}, {900, 820}), ui_picture::PANEL_RESULT);
    ui.Label("PauseTitle", card, Centred({0, 312}, {860, 120}), "PAUSED", 84);
    struct Choice {
        const char* name;
        const char* label;
        const char* picture;
        const char* method;
    };
    const Choice choices[] = {{"resumeButton", "RESUME", ui_picture::BUTTON_GREEN, "OnResume"},
                              {"restartButton", "RESTART", ui_picture::BUTTON_GREEN, "OnRestart"},
                              {"homeButton", "HOME", ui_picture::BUTTON_RED, "OnHome"}};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        const int button = ui.Button(c.name, card, Centred({0, 110.0f - 215.0f * float(i)}, {600, 190}), c.picture, t.pauseMenu, c.method);
        ui.Label(fmt::format("{}Label", c.name), button, Centred({0, 10}, {560, 120}), c.label, 70);
    }
}

/// The developer login: a panel with the password field and two buttons, and the off button of
/// developer mode; both hidden until DeveloperOptions shows them.
void DeveloperLogin(UiBuilder& ui, InterfaceIds& ids, const InterfaceTargets& t) {
    ids.loginPanel = ui.Rect("loginPanel", ids.safeArea, FullScreen(), false);
    ui.Dim(ids.loginPanel);
    const int card = ui.Picture("LoginCard", ids.loginPanel, Centred({0, 100}, {900, 820}), ui_picture::PANEL_RESULT);
    ui.Label("LoginTitle", card, Centred({0, 312}, {860, 120}), "DEVELOPER", 84);
    ids.passwordInputField = ui.Colour("passwordInputField", card, Centred({0, 90}, {760, 150}), WHITE, true);
    const int typed = ui.Label("Text", ids.passwordInputField, Centred({0, 0}, {720, 130}), "", 56, INK);
    ui.InputField(ids.passwordInputField, typed);
    const int login = ui.Button("loginButton", card, Centred({0, -110}, {600, 170}), ui_picture::BUTTON_GREEN, t.developerOptions,
                                "OnLoginButtonClick");
    ui.Label("LoginLabel", login, Centred({0, 8}, {560, 110}), "LOGIN", 64);
    const int cancel = ui.Button("cancelButton", card, Centred({0, -300}, {600, 170}), ui_picture::BUTTON_RED, t.developerOptions,
                                 "OnCancelButtonClick");
    ui.Label("CancelLabel", cancel, Centred({0, 8}, {560, 110}), "CANCEL", 64);
    ids.devModeOffButton = ui.Button("devModeOffButton", ids.safeArea, At({0, 0}, {130, 420}, {200, 170}), ui_picture::BUTTON_RED,
                                     t.developerOptions, "SwitchOffDeveloperMode", nullptr, false);
    ui.Label("DevModeOffLabel", ids.devModeOffButton, Centred({0, 8}, {180, 110}), "DEV\nOFF", 44);
}

/// Small diagnostic labels in the top left corner; DeveloperOverlays shows them in developer mode.
void DeveloperOverlayLabels(UiBuilder& ui, InterfaceIds& ids) {
    ids.overlays[0] = ui.Label("Timer", ids.safeArea, At({0, 1}, {120, -30}, {220, 40}), "00 : 00", 30, INK);
    ui.Component(ids.overlays[0], "TALVOR.Timer");
    ids.overlays[1] = ui.Label("FPSCounter", ids.safeArea, At({0, 1}, {120, -70}, {220, 40}), "0 FPS", 30, INK);
    ui.Component(ids.overlays[1], "TALVOR.FPSCounter");
    ids.overlays[2] = ui.Label("PerformanceCounter", ids.safeArea, At({0, 1}, {120, -125}, {220, 70}), "", 26, INK);
    ui.Component(ids.overlays[2], "PerformanceCounter", {{"frameRateText", ids.overlays[2]}});
}

}  // namespace

InterfaceIds BuildInterface(SceneFile& s, const InterfaceTargets& t) {
    UiBuilder ui(s);
    InterfaceIds ids;
    ids.canvas = s.Add({.name = "Canvas"});
    s.AddComponent(ids.canvas, "RectTransform",
                   {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0.5, 0.5}},
                    {"anchoredPosition", {REFERENCE_WIDTH / 2, REFERENCE_HEIGHT / 2}}, {"sizeDelta", {REFERENCE_WIDTH, REFERENCE_HEIGHT}}});
    s.AddComponent(ids.canvas, "Canvas", {{"renderMode", 0}, {"sortingOrder", 0}});
    // Expanded: the whole reference frame stays on the canvas on every screen shape, which grows
    // along its longer side.
    s.AddComponent(ids.canvas, "CanvasScaler",
                   {{"uiScaleMode", 1}, {"referenceResolution", {REFERENCE_WIDTH, REFERENCE_HEIGHT}}, {"screenMatchMode", 1}});
    s.AddComponent(ids.canvas, "GraphicRaycaster");
    // Every screen stands inside the safe area, clear of the notch and the home bar; what they
    // anchor to its edges keeps there.
    ids.safeArea = ui.Rect("SafeArea", ids.canvas, FullScreen());
    ui.Component(ids.safeArea, "SafeArea");
    OrderPanel(ui, ids);
    MainPage(ui, ids, t);
    InGame(ui, ids, t);
    LevelComplete(ui, ids, t);
    LevelFail(ui, ids, t);
    Unlock(ui, ids, t);
    Pause(ui, ids, t);
    DeveloperOverlayLabels(ui, ids);
    DeveloperLogin(ui, ids, t);
    s.SetScale(ids.unclockPanel, Vec3(0));
    // The flying picture's template is active itself, so its copies show; its holder hides it.
    const int templates = s.Add({.name = "UiTemplates", .parent = ids.canvas, .active = false});
    s.AddComponent(templates, "RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    ids.orderImagePrefab = ui.Picture("orderImagePrefab", templates, Centred({0, 0}, {200, 200}), nullptr);
    return ids;
}

}  // namespace scenegen
