// Random: the engine's seeded generator, so that runs of the same inputs give the same result.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    /// Uniform in [min, max] for floats.
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(gen_); }
    /// Uniform in [min, max) for integers; min when the range is empty.
    int Range(int min, int max) { return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(gen_); }
    float Value() { return Range(0.0f, 1.0f); }

    /// Static face on the current engine's generator.
    static float RangeF(float min, float max);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
