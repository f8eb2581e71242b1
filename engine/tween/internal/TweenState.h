// TweenState: one running tween as a plain record, kept by value in the tween world's list.
// Its by-name callbacks are bound once when it is started, so that an update never looks a
// method up or allocates.
#pragma once

#include "engine/core/Messages.h"
#include "engine/tween/TweenArgs.h"

namespace engine::internal {

enum class TweenKind : uint8_t { Move, RotateTo, RotateAdd, Scale, PunchScale, ShakeScale, Value };
enum class Phase : uint8_t { Delay, Leg, Done };

struct TweenState {
    Ref<GameObject> object;
    TweenKind kind = TweenKind::Move;
    /// Value tweens: the type delivered to the update method.
    ValueType valueType = ValueType::None;
    Ease easing = Ease::EaseOutExpo;
    LoopType loop = LoopType::None;
    Space space = Space::World;
    Axes axes = Axes::All;
    bool ignoreTimeScale = false;
    Phase phase = Phase::Delay;
    /// The first leg has begun: start values and the leg's duration are fixed.
    bool begun = false;
    /// A ping-pong leg that plays from `to` back to `from`.
    bool backwards = false;
    /// Frame in which the tween was started; it takes its first step in the frame after.
    long long startFrame = 0;
    float time = 1.0f;
    float speed = 0.0f;
    float delay = 0.0f;
    // Clocks sum many frame times, so they are kept in double precision.
    double delayLeft = 0.0;
    /// Seconds of the current leg played, in the tween's own clock (scaled or real).
    double elapsed = 0.0;
    float duration = 0.0f;
    /// The target as the caller gave it: position, Euler angles, scale, amount or end value.
    Vector4 target{0.0f};
    /// The leg's ends. Punch and shake scale: `from` is the resting scale, `to` the amount.
    Vector4 from{0.0f};
    Vector4 to{0.0f};
    /// RotateAdd: the part of the amount turned so far in this leg.
    Vector3 turned{0.0f};
    MethodBinding onUpdate;
    MethodBinding onComplete;
    Value completeArgument;
};

}  // namespace engine::internal
