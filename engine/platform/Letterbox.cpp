#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

PixelRect Letterbox::Fit(glm::ivec2 surface, glm::ivec2 reference) {
    if (surface.x <= 0 || surface.y <= 0 || reference.x <= 0 || reference.y <= 0) return {};
    const double scale = std::min(double(surface.x) / reference.x, double(surface.y) / reference.y);
    const int w = std::clamp(int(std::lround(reference.x * scale)), 1, surface.x);
    const int h = std::clamp(int(std::lround(reference.y * scale)), 1, surface.y);
    return {(surface.x - w) / 2, (surface.y - h) / 2, w, h};
}

glm::vec2 Letterbox::SurfaceToReference(glm::vec2 topLeftPoint, glm::ivec2 surface, glm::ivec2 reference) {
    const PixelRect frame = Fit(surface, reference);
    if (frame.width == 0) return {0, 0};
    const float bottomUpY = float(surface.y) - topLeftPoint.y;
    return {(topLeftPoint.x - frame.x) * float(reference.x) / frame.width,
            (bottomUpY - frame.y) * float(reference.y) / frame.height};
}

}  // namespace engine::platform
