// Interface: the canvas of the scene, laid out for the 1080 x 1920 portrait frame and anchored to
// the edges of the screen's safe area on every shape: the order panel (shown with the main page
// and through the start sequence), the main page (level label, tap-to-start button, sound and
// vibration switches), the in-game screen (progress bar, level label, pause button, joystick, tap
// hint) and the order slots that the start sequence fills, the level-complete (stars, coins
// earned, balance), level-fail, unlock and pause screens, the
// template of the flying order picture, and the developer tools (login panel, off button and the
// diagnostic labels). Objects are named after the game's fields that hold them, so that tests and
// scripts find them by name.
#pragma once

#include "app/scenegen/SceneFile.h"
#include "game/orders/OrderLimits.h"

#include <array>

namespace scenegen {

/// The objects whose methods the interface's controls call.
struct InterfaceTargets {
    int gameManager = 0;
    int uiManager = 0;
    int audioManager = 0;
    int player = 0;
    int developerOptions = 0;
    int pauseMenu = 0;
};

/// The objects the managers' fields name.
struct InterfaceIds {
    int canvas = 0, safeArea = 0;
    int mainPagePanel = 0, menuPanel = 0, tapToStartButton = 0;
    int soundOnButton = 0, soundOffButton = 0, vibrationOnButton = 0, vibrationOffButton = 0;
    std::array<int, kMaxOrderLines> orderImages{}, quantities{};
    int menuLevelNumber = 0;
    int inGamePanel = 0, levelNumber = 0, joyStick = 0, tapHand = 0, comboText = 0, progressBar = 0, pauseButton = 0;
    std::array<int, kMaxOrderLines> challangeImages{}, challangesTexts{}, checks{};
    int levelCompletePanel = 0, levelCompleteBg = 0, continueButton = 0, levelCounter = 0;
    std::array<int, kMaxStars> stars{};
    int coinArea = 0, earnedText = 0, balanceText = 0, balanceCoin = 0;
    int levelFailPanel = 0, levelFailBg = 0, tryAgain = 0, failCauseText = 0;
    int pausePanel = 0;
    int unclockPanel = 0, unlockImage = 0, unlockIngredienText = 0;
    int orderImagePrefab = 0;
    int loginPanel = 0, passwordInputField = 0, devModeOffButton = 0;
    /// The timer, frame counter and performance counter labels.
    std::array<int, 3> overlays{};
};

/// The reference frame, in reference units.
inline constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;
/// The side of the developer hold area in the top left corner, in reference units.
inline constexpr float DEVELOPER_HOLD_SIZE = 160;

/// The coin pictures that fly from the amount earned to the balance.
inline constexpr int COINS_FLOWN = 10;

/// The interface's type.
inline constexpr const char* FONT = "fonts/DejaVuSans-Bold.ttf";
/// The joystick's centre and reach in the reference frame (origin bottom left).
inline constexpr float JOYSTICK_X = 540, JOYSTICK_Y = 210, JOYSTICK_RADIUS = 160;
/// The floating joystick takes presses in this part of the screen from its bottom edge up, on a
/// screen of any shape: the lower two thirds.
inline constexpr float JOYSTICK_AREA_HEIGHT = 2.0f / 3.0f;

InterfaceIds BuildInterface(SceneFile& scene, const InterfaceTargets& targets);

}  // namespace scenegen
