#include "engine/shake/internal/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace engine::internal {

namespace {

constexpr int LATTICE = 256;
constexpr float DIAGONAL = 0.70710678f;
/// The largest magnitude 2D gradient noise with unit gradients reaches (at a cell's centre).
constexpr float NOISE_REACH = 0.70710678f;

struct Gradient {
    float x, y;
};
constexpr Gradient GRADIENTS[8] = {{1, 0},         {-1, 0},        {0, 1},          {0, -1},
                                   {DIAGONAL, DIAGONAL}, {-DIAGONAL, DIAGONAL}, {DIAGONAL, -DIAGONAL}, {-DIAGONAL, -DIAGONAL}};

/// A fixed shuffle of 0..255, so that the noise is the same on every run and platform.
const std::array<uint8_t, LATTICE>& Permutation() {
    static const std::array<uint8_t, LATTICE> table = [] {
        std::array<uint8_t, LATTICE> p{};
        std::iota(p.begin(), p.end(), 0);
        uint32_t state = 0x9E3779B9u;
        for (int i = LATTICE - 1; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            std::swap(p[static_cast<size_t>(i)], p[state % static_cast<uint32_t>(i + 1)]);
        }
        return p;
    }();
    return table;
}

const Gradient& GradientAt(int ix, int iy) {
    const auto& p = Permutation();
    const uint8_t h = p[static_cast<uint8_t>(p[static_cast<uint8_t>(ix)] + static_cast<uint8_t>(iy))];
    return GRADIENTS[h & 7];
}

/// Contribution of the lattice corner (ix, iy) at offset (dx, dy) from it.
float Corner(int ix, int iy, float dx, float dy) {
    const Gradient& g = GradientAt(ix, iy);
    return g.x * dx + g.y * dy;
}

/// Eases the position inside a cell so that the noise is smooth across cell edges.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float PerlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const float bottom = Mix(Corner(ix, iy, dx, dy), Corner(ix + 1, iy, dx - 1, dy), u);
    const float top = Mix(Corner(ix, iy + 1, dx, dy - 1), Corner(ix + 1, iy + 1, dx - 1, dy - 1), u);
    const float n = Mix(bottom, top, v);
    return std::clamp(0.5f + 0.5f * n / NOISE_REACH, 0.0f, 1.0f);
}

}  // namespace engine::internal
