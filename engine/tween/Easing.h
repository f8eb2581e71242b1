// Easing: the curves of the tween facility, as functions of a leg's fraction t in 0..1.
#pragma once

#include "engine/tween/TweenArgs.h"

namespace engine {

/// The eased fraction of `t`: t itself for Linear, 1 - 2^(-10 t) for EaseOutExpo. The exponential
/// curve stops short of 1 at t = 1 (0.99902); a tween snaps to its exact end value when the leg ends.
float EaseFraction(Ease easing, float t);

/// The offset of a punch of amplitude `amount` at fraction `t`: a swell that rings and dies away,
/// amount * 2^(-10 t) * sin(2 pi t / 0.3), and exactly 0 at t <= 0 and t >= 1.
float PunchOffset(float amount, float t);

}  // namespace engine
