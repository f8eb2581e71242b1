// Smooth gradient noise over the plane, for camera shake.
#pragma once

namespace engine::internal {

/// Gradient (Perlin) noise at (x, y): smooth, in 0..1, exactly 0.5 at every point of the
/// whole-number lattice, repeating every 256 units.
float PerlinNoise(float x, float y);

}  // namespace engine::internal
