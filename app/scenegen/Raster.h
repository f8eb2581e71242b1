// Raster: a small 2D rasteriser for the UI pictures. Shapes are signed distance functions in
// pixel coordinates (x right, y down; negative inside), so that edges are anti-aliased over one
// pixel and shapes combine by union, subtraction, intersection and outlining. A canvas blends
// fills over what it holds (premultiplied alpha) and gives straight 8-bit RGBA rows from the top.
#pragma once

#include "app/scenegen/JsonValues.h"

#include <functional>
#include <vector>

namespace scenegen::raster {

/// A filled region: its signed distance and the box outside which it is surely empty.
class Shape {
public:
    using Distance = std::function<float(Vec2)>;
    Shape(Distance distance, Vec2 boundsMin, Vec2 boundsMax)
        : distance_(std::move(distance)), min_(boundsMin), max_(boundsMax) {}

    float DistanceAt(Vec2 p) const { return distance_(p); }
    Vec2 boundsMin() const { return min_; }
    Vec2 boundsMax() const { return max_; }

    Shape Union(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    /// A band `width` pixels wide centred on this shape's edge.
    Shape Outline(float width) const;
    /// This shape grown outwards by `amount` pixels (shrunk when negative).
    Shape Grown(float amount) const;
    Shape Moved(Vec2 offset) const;

private:
    Distance distance_;
    Vec2 min_, max_;
};

Shape Circle(Vec2 centre, float radius);
/// An ellipse with half-axes `radii`, turned by `degrees` (clockwise on screen).
Shape Ellipse(Vec2 centre, Vec2 radii, float degrees = 0);
/// A rectangle of `halfSize` with corners rounded by `radius`, turned by `degrees`.
Shape RoundRect(Vec2 centre, Vec2 halfSize, float radius, float degrees = 0);
/// A segment from `a` to `b` with round ends, `radius` thick on each side.
Shape Capsule(Vec2 a, Vec2 b, float radius);
/// A closed polygon (either winding).
Shape Polygon(std::vector<Vec2> points);
/// A circular band between `innerRadius` and `outerRadius`.
Shape Ring(Vec2 centre, float innerRadius, float outerRadius);

/// How a fill colours its pixels.
struct Paint {
    Rgba from;
    Rgba to;
    /// A linear gradient from `from` at `start` to `to` at `end` (pixels); a solid colour when equal.
    Vec2 start{0, 0};
    Vec2 end{0, 0};

    static Paint Solid(const Rgba& c) { return {c, c}; }
    static Paint Gradient(const Rgba& a, Vec2 startPoint, const Rgba& b, Vec2 endPoint) {
        return {a, b, startPoint, endPoint};
    }
    Rgba At(Vec2 p) const;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Blends `paint` over the canvas inside `shape`; `softness` widens the anti-aliased edge
    /// (1: one pixel; larger for soft shadows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Shape& shape, const Rgba& colour, float softness = 1.0f) { Fill(shape, Paint::Solid(colour), softness); }

    /// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
    std::vector<uint8_t> ToRgba8() const;

private:
    int width_, height_;
    std::vector<float> premultiplied_;  // rgba per pixel
};

}  // namespace scenegen::raster
