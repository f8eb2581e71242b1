// Rect and ScreenQuad: the plain shapes of UI layout. A Rect is axis-aligned in some local space;
// a ScreenQuad is a rectangle carried into screen pixels by the transforms above it, so it may be
// scaled, rotated or squashed to nothing.
#pragma once

#include "engine/math/Math.h"

#include <array>

namespace engine {

/// An axis-aligned rectangle: (x, y) is its lower-left corner, +y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges count as inside.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

/// Four corners in screen pixels (origin bottom left): bottom-left, top-left, top-right,
/// bottom-right of the rectangle they came from.
struct ScreenQuad {
    std::array<Vector2, 4> corners{};

    /// Whether `p` lies inside (edges included); a quad squashed to a line or a point holds nothing.
    bool Contains(const Vector2& p) const;
};

}  // namespace engine
