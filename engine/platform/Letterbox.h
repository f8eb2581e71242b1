// Letterbox: where the phone's portrait reference frame sits inside a surface of any size.
// The frame keeps its aspect ratio, is as large as fits and is centred; bars fill the rest.
#pragma once

#include <glm/vec2.hpp>

namespace engine::platform {

/// The reference frame of the game's screen, in its own units (a phone held upright).
inline constexpr int REFERENCE_WIDTH = 1080;
inline constexpr int REFERENCE_HEIGHT = 1920;

/// A rectangle of pixels with its origin at the bottom left (as GL viewports).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

struct Letterbox {
    /// The frame of `reference` aspect fitted into a surface of `surface` pixels.
    static PixelRect Fit(glm::ivec2 surface, glm::ivec2 reference = {REFERENCE_WIDTH, REFERENCE_HEIGHT});
    /// A point in surface pixels with the origin at the TOP left (as window events give it)
    /// mapped to reference units with the origin at the bottom left. Points on the bars map
    /// outside 0..reference.
    static glm::vec2 SurfaceToReference(glm::vec2 topLeftPoint, glm::ivec2 surface,
                                        glm::ivec2 reference = {REFERENCE_WIDTH, REFERENCE_HEIGHT});
};

}  // namespace engine::platform
