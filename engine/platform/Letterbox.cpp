/*
 * Fits the screen into a surface, cuts away unsafe margins and converts pixels to screen units.
 * Every conversion of a pointer goes through Fit, so input and picture agree on where the screen
 * lies.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

PixelRect Letterbox::Fit(glm::ivec2 surface) {
    if (surface.x <= 0 || surface.y <= 0) return {};
    // A 2000 x 1000 surface allows a width of 750, centred at x = 625; 1080 x 1920 allows 1440 and
    // so keeps its full width.
    const int widest = std::max(1, int(std::lround(surface.y * WIDEST_SCREEN_ASPECT)));
    const int width = std::min(surface.x, widest);
    return {(surface.x - width) / 2, 0, width, surface.y};
}

PixelRect Letterbox::SafePart(glm::ivec2 surface, const SafeInsets& insets) {
    const PixelRect screen = Fit(surface);
    // An inset counts from the surface edge, so with the bar ending at 625 a left inset of 100
    // changes nothing.
    const int left = std::max(screen.x, insets.left);
    const int right = std::min(screen.x + screen.width, surface.x - std::max(0, insets.right));
    const int bottom = std::max(0, insets.bottom);
    const int top = surface.y - std::max(0, insets.top);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

float Letterbox::PixelsPerUnit(glm::ivec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return 1.0f;
    // The smaller ratio makes the reference frame fit on both axes: 540 x 1170 gives min(0.5,
    // 0.61) = 0.5, hence a screen of 1080 x 2340 units.
    return std::min(float(screenPixels.x) / REFERENCE_WIDTH, float(screenPixels.y) / REFERENCE_HEIGHT);
}

glm::vec2 Letterbox::ScreenSize(glm::ivec2 screenPixels) {
    return glm::vec2(screenPixels) / PixelsPerUnit(screenPixels);
}

glm::vec2 Letterbox::SurfaceToReference(glm::vec2 topLeftPoint, glm::ivec2 surface) {
    const PixelRect screen = Fit(surface);
    if (screen.width == 0) return {0, 0};
    // Flips y first, as Fit counts from the bottom. On a 2000 x 1000 surface, the point (1000,
    // 500) maps to (720, 960), the centre of a 1440 x 1920 screen.
    const float bottomUpY = float(surface.y) - topLeftPoint.y;
    const float perUnit = PixelsPerUnit({screen.width, screen.height});
    return {(topLeftPoint.x - float(screen.x)) / perUnit, (bottomUpY - float(screen.y)) / perUnit};
}

}  // namespace engine::platform
