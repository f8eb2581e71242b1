#include "engine/ui/Rect.h"

namespace engine {

namespace {
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool ScreenQuad::Contains(const Vector2& p) const {
    // The quad is a parallelogram (an affine image of a rectangle): solve p = origin + s*across + t*up.
    const Vector2 origin = corners[0];
    const Vector2 up = corners[1] - origin;
    const Vector2 across = corners[3] - origin;
    const float area = Cross(across, up);
    if (std::abs(area) < 1e-6f) return false;
    const Vector2 d = p - origin;
    const float s = Cross(d, up) / area;
    const float t = Cross(across, d) / area;
    return s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

}  // namespace engine
