// Pictures: the UI's PNG pictures, drawn with the rasteriser: the thirteen ingredients in one
// three-quarter view (read by shape first, colour second) and the interface's buttons, panels,
// check mark, tap hand, joystick, coin and sound and vibration icons. Sizes are those at which
// the interface shows them in the 1080 x 1920 frame, so nothing is stretched out of shape.
#pragma once

#include "app/scenegen/Ingredients.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenegen {

struct Picture {
    /// Relative to the content folder.
    std::string path;
    int width = 0;
    int height = 0;
    /// Straight RGBA, rows from the top.
    std::vector<uint8_t> rgba;
};

/// "sprites/ingredients/<file>.png".
std::string IngredientPicturePath(Kind kind);

/// The interface pictures by what they show.
namespace ui_picture {
inline constexpr const char* BUTTON_START = "sprites/ui/button_start.png";
inline constexpr const char* BUTTON_GREEN = "sprites/ui/button_green.png";
inline constexpr const char* BUTTON_RED = "sprites/ui/button_red.png";
inline constexpr const char* SOUND_ON = "sprites/ui/sound_on.png";
inline constexpr const char* SOUND_OFF = "sprites/ui/sound_off.png";
inline constexpr const char* VIBRATION_ON = "sprites/ui/vibration_on.png";
inline constexpr const char* VIBRATION_OFF = "sprites/ui/vibration_off.png";
inline constexpr const char* PANEL_ORDER = "sprites/ui/panel_order.png";
inline constexpr const char* PANEL_RESULT = "sprites/ui/panel_result.png";
inline constexpr const char* PANEL_UNLOCK = "sprites/ui/panel_unlock.png";
inline constexpr const char* SLOT = "sprites/ui/slot.png";
inline constexpr const char* BADGE = "sprites/ui/badge.png";
inline constexpr const char* CHECK = "sprites/ui/check.png";
inline constexpr const char* TAP_HAND = "sprites/ui/tap_hand.png";
inline constexpr const char* JOYSTICK_BASE = "sprites/ui/joystick_base.png";
inline constexpr const char* JOYSTICK_KNOB = "sprites/ui/joystick_knob.png";
inline constexpr const char* COIN = "sprites/ui/coin.png";
inline constexpr const char* STAR = "sprites/ui/star.png";
inline constexpr const char* RAYS = "sprites/ui/rays.png";
inline constexpr const char* PAUSE = "sprites/ui/pause.png";
}  // namespace ui_picture

/// The accent colour of the interface (and of anything that asks for the player's attention).
Rgba AccentColour();

std::vector<Picture> IngredientPictures();
std::vector<Picture> InterfacePictures();

}  // namespace scenegen
