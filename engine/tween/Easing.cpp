/*
 * Computes the tween curves as plain functions of the leg's fraction.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float PUNCH_PERIOD = 0.3f;
}

float EaseFraction(Ease easing, float t) {
    switch (easing) {
        case Ease::Linear: return t;
        case Ease::EaseOutExpo: return 1.0f - std::exp2(-10.0f * t);
    }
    return t;
}

float PunchOffset(float amount, float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // At t = 0.075, a quarter period, the sine is 1 and the offset about 0.59 x amount.
    return amount * std::exp2(-10.0f * t) * std::sin(2.0f * std::numbers::pi_v<float> * t / PUNCH_PERIOD);
}

}  // namespace engine
