// The engine's generator: its draws are fixed by the seed alone, whatever the standard library,
// so that a recorded run replays to the same trace on every build.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

using engine::Random;

TEST(Random, TheSeedAloneFixesTheDraws) {
    // mt19937_64 is fully defined by the standard; these follow from it and our own mapping.
    Random random(20261223);
    EXPECT_EQ(random.Range(0, 100), 39);
    EXPECT_EQ(random.Range(0, 100), 24);
    EXPECT_EQ(random.Range(0, 100), 75);
    EXPECT_EQ(random.Range(0, 100), 94);
    EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), -0.642281651f);
    EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), -0.61175859f);
    EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), 0.763425827f);
}

TEST(Random, IntegerRangesHoldEveryValueAndNoOther) {
    struct Case { int min, max; };
    for (const Case c : {Case{0, 1}, Case{0, 7}, Case{-3, 3}, Case{INT_MIN, INT_MAX}}) {
        Random random(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        if (c.max - static_cast<long long>(c.min) <= 7) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
        }
    }
}

TEST(Random, AnEmptyRangeGivesItsMinimum) {
    Random random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangesStayInside) {
    Random random(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Range(-4.0f, 2.0f);
        ASSERT_GE(v, -4.0f);
        ASSERT_LE(v, 2.0f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

}  // namespace
