// RandomRange: a particle setting drawn anew for every particle, uniformly between min and max.
// Scene files write it as one number (a constant) or as [min, max].
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace engine {

struct RandomRange {
    float min = 0;
    float max = 0;

    constexpr RandomRange() = default;
    constexpr RandomRange(float value) : min(value), max(value) {}
    constexpr RandomRange(float low, float high) : min(low), max(high) {}

    float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

template <>
struct FieldTraits<RandomRange> {
    static void Read(const Json& j, RandomRange& v, LoadContext& ctx);
    static void Copy(RandomRange& d, const RandomRange& s, const CloneContext&) { d = s; }
};

}  // namespace engine
