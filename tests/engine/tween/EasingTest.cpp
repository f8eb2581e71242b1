/*
 * Checks two curve functions against tables of worked values: EaseFraction, which maps progress t
 * to a fraction of the way, and PunchOffset, which gives a swing that decays. A parameterised
 * suite feeds one row at a time to a single assertion, so a new case needs only a new row.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct EaseCase {
    Ease easing;
    float t;
    float expected;
};

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, MatchTheTable) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseFraction(c.easing, c.t), c.expected, 1e-6f);
}

// EaseOutExpo follows 1 - 2^(-10t): t = 0.1 leaves half the way to go, t = 0.2 a quarter and t =
// 0.5 one part in 32.
INSTANTIATE_TEST_SUITE_P(Table, EaseCurves,
                         ::testing::Values(EaseCase{Ease::Linear, 0.0f, 0.0f}, EaseCase{Ease::Linear, 0.25f, 0.25f},
                                           EaseCase{Ease::Linear, 1.0f, 1.0f},
                                           EaseCase{Ease::EaseOutExpo, 0.0f, 0.0f},
                                           EaseCase{Ease::EaseOutExpo, 0.1f, 0.5f},
                                           EaseCase{Ease::EaseOutExpo, 0.2f, 0.75f},
                                           EaseCase{Ease::EaseOutExpo, 0.5f, 0.96875f},
                                           // The curve stops short of 1; tweens snap to the end value.
                                           EaseCase{Ease::EaseOutExpo, 1.0f, 1.0f - 1.0f / 1024.0f}));

struct PunchCase {
    float t;
    float expected;  // for an amount of 2
};

class PunchCurve : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchCurve, RingsAndDiesAway) {
    const PunchCase& c = GetParam();
    EXPECT_NEAR(PunchOffset(2.0f, c.t), c.expected, 1e-5f);
}

// The rows follow 2 * 2^(-10t) * sin(2 pi t / 0.3). At t = 1 that formula alone would still give
// about 0.0017, well over the tolerance, so the expected 0 requires the curve to be cut off there.
// Likewise t = -0.1 must give 0 and not a swing.
INSTANTIATE_TEST_SUITE_P(Table, PunchCurve,
                         ::testing::Values(PunchCase{0.0f, 0.0f},
                                           // First crest at a quarter period (0.075): 2 * 2^-0.75.
                                           PunchCase{0.075f, 2.0f * std::exp2(-0.75f)},
                                           PunchCase{0.15f, 0.0f},
                                           PunchCase{0.225f, -2.0f * std::exp2(-2.25f)},
                                           PunchCase{0.5f, 2.0f * std::exp2(-5.0f) * std::sin(2.0f * 3.14159265f * 0.5f / 0.3f)},
                                           PunchCase{1.0f, 0.0f}, PunchCase{1.5f, 0.0f}, PunchCase{-0.1f, 0.0f}));

}  // namespace
