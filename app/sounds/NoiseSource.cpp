/*
 * Advances one 64-bit state and turns each step into a number, a sample or a buffer of noise, so
 * the order of draws decides what every later draw returns.
 */
#include "app/sounds/NoiseSource.h"

namespace sounds {

NoiseSource::NoiseSource(uint64_t seed) : state_(seed) {}

// SplitMix64: tiny, fast, and well mixed even for neighbouring seeds.
uint64_t NoiseSource::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double NoiseSource::Unit() {
    // Keeps the top 53 bits, which a double holds exactly, so the result cannot round up to 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double NoiseSource::Range(double min, double max) {
    return min + (max - min) * Unit();
}

float NoiseSource::Sample() {
    return static_cast<float>(Range(-1.0, 1.0));
}

Samples NoiseSource::White(double seconds) {
    Samples out(SampleCount(seconds));
    for (float& s : out) {
        s = Sample();
    }
    return out;
}

}  // namespace sounds
