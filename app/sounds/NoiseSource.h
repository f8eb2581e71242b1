// NoiseSource: white noise and random choices from a fixed seed. Written out in plain integer
// arithmetic (rather than the standard library's distributions, whose results differ between
// library vendors) so that the generated clips are the same bytes on every toolchain.
#pragma once

#include "app/sounds/Signal.h"

#include <cstdint>

namespace sounds {

class NoiseSource {
public:
    explicit NoiseSource(uint64_t seed);

    /// Uniform in [0, 1).
    double Unit();
    /// Uniform in [min, max).
    double Range(double min, double max);
    /// Uniform in [-1, 1), as a sample.
    float Sample();
    /// `seconds` of white noise.
    Samples White(double seconds);

private:
    uint64_t Next();

    uint64_t state_;
};

}  // namespace sounds
