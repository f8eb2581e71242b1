// Letterbox: where the game's screen sits inside a surface of any size, and the units it is
// measured in. The screen fills every portrait surface up to the 3:4 of a tablet (phones from
// 9:16 to 9:21 and beyond); a surface wider than 3:4 holds a centred 3:4 screen with black bars
// at its sides, as a portrait game has nothing to show there.
//
// Screen units are the phone's 1080 x 1920 portrait reference frame grown along one axis to the
// screen's shape: 1080 x 2340 on a 19.5:9 phone, 1440 x 1920 on a 3:4 tablet. A layout made for
// the reference frame thus fits on every shape, and positions of the pointer, the UI and scripts
// share these units with the origin at the bottom left.
#pragma once

#include <glm/vec2.hpp>

namespace engine::platform {

/// The reference frame of the game's screen, in its own units (a phone held upright).
inline constexpr int REFERENCE_WIDTH = 1080;
inline constexpr int REFERENCE_HEIGHT = 1920;
/// The widest screen shown without bars, width over height.
inline constexpr double WIDEST_SCREEN_ASPECT = 3.0 / 4.0;

/// A rectangle of pixels with its origin at the bottom left (as GL viewports).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

/// The margins of a surface, in its pixels, that notches, rounded corners and system bars cover.
struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct Letterbox {
    /// The screen inside a surface of `surface` pixels: all of it up to 3:4, else a centred 3:4 part.
    static PixelRect Fit(glm::ivec2 surface);
    /// The part of the screen clear of `insets` (those under a bar cover nothing of the screen).
    static PixelRect SafePart(glm::ivec2 surface, const SafeInsets& insets);
    /// Surface pixels per screen unit on a screen of `screenPixels`.
    static float PixelsPerUnit(glm::ivec2 screenPixels);
    /// The size in screen units of a screen of `screenPixels`.
    static glm::vec2 ScreenSize(glm::ivec2 screenPixels);
    /// A point in surface pixels with the origin at the TOP left (as window events give it)
    /// mapped to screen units with the origin at the bottom left. Points on the bars map
    /// outside the screen.
    static glm::vec2 SurfaceToReference(glm::vec2 topLeftPoint, glm::ivec2 surface);
};

}  // namespace engine::platform
