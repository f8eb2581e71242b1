// Random: the engine's seeded generator, so that runs of the same inputs give the same result.
// Ranges are mapped from the generator's output by our own arithmetic, not by the standard
// library's distributions, whose draws differ between standard libraries: a run recorded with
// one build replays the same with another.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    /// Uniform in [min, max] for floats.
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    /// Uniform in [min, max) for integers; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        // The high 32 bits scaled to the span: no modulo, and the same on every platform.
        return static_cast<int>(min + static_cast<int64_t>(((gen_() >> 32) * span) >> 32));
    }
    float Value() { return Range(0.0f, 1.0f); }

    /// Static face on the current engine's generator.
    static float RangeF(float min, float max);

private:
    /// Uniform in [0, 1): the top 24 bits, exactly representable as a float.
    float Unit() { return static_cast<float>(gen_() >> 40) * (1.0f / 16777216.0f); }
    std::mt19937_64 gen_;
};

}  // namespace engine
