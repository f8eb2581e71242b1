// Tween: the static face of the tween facility, named as game developers know it from
// method-name tween libraries. Each call starts one tween on an object and returns at once;
// the TweenWorld subsystem (TweenWorld.h) plays it. Without that subsystem a call logs one
// error and does nothing.
//
//   Tween::MoveTo(go, {0, -0.4f, 0}, {.speed = 0.5f, .easing = Ease::Linear,
//                                     .loop = LoopType::PingPong, .space = Space::Local, .axes = Axes::Y});
//   Tween::ValueTo(go, speed, 0.0f, {.time = 0.25f, .onUpdate = "ChangeSpeed"});
//   Tween::PunchScale(go, 1.75f * go.transform().localScale(), {.time = 0.5f, .delay = 0.1f});
//
// Start values (the position, rotation or scale the tween leaves from) are read when its first
// leg begins, after the first delay. Methods named in the arguments are bound when the tween is
// started: a name that is not found is an error line then, and the tween runs without it.
#pragma once

#include "engine/tween/TweenArgs.h"

namespace engine {

struct Tween {
    /// Moves to `position` (world or local by args.space) on args.axes; the other axes keep
    /// whatever value the object has on each update.
    static bool MoveTo(GameObject& object, const Vector3& position, const TweenArgs& args = {});
    /// Turns to the absolute Euler angles `degrees` (world or local) on args.axes, each axis the
    /// shortest way round; the other axes keep whatever angle the object has on each update.
    static bool RotateTo(GameObject& object, const Vector3& degrees, const TweenArgs& args = {});
    /// Turns by `degrees` about the object's own axes, step by step, so it composes with other
    /// rotations of the object. A restart loop turns back to where the leg began and plays again.
    static bool RotateAdd(GameObject& object, const Vector3& degrees, const TweenArgs& args = {});
    /// Scales the local scale to `scale` on args.axes.
    static bool ScaleTo(GameObject& object, const Vector3& scale, const TweenArgs& args = {});
    /// A springy swell of the local scale by `amount` per axis that settles exactly back on the
    /// scale the object had when the punch began (pass, for example, 1.75 x the current scale).
    /// Ignores the easing. A punch or shake of the scale still running on the object is replaced.
    static bool PunchScale(GameObject& object, const Vector3& amount, const TweenArgs& args = {});
    /// A random jitter of the local scale within +-amount x (1 - t) per axis, ending exactly on
    /// the starting scale. Ignores the easing. Replaces a running punch or shake of the scale.
    static bool ShakeScale(GameObject& object, const Vector3& amount, const TweenArgs& args = {});

    /// Value tweens: on every update, args.onUpdate is called with the interpolated value on
    /// args.onUpdateTarget (default `owner`); the last update delivers `to` exactly. The tween
    /// belongs to `owner`: it stops with Stop(owner) and ends when `owner` is destroyed.
    static bool ValueTo(GameObject& owner, float from, float to, const TweenArgs& args);
    static bool ValueTo(GameObject& owner, const Vector2& from, const Vector2& to, const TweenArgs& args);
    static bool ValueTo(GameObject& owner, const Vector3& from, const Vector3& to, const TweenArgs& args);
    static bool ValueTo(GameObject& owner, const Color& from, const Color& to, const TweenArgs& args);

    /// Ends every tween on `object` at once, where it is, without further callbacks.
    static void Stop(GameObject& object);
    /// The tweens in play on `object`, running or waiting out a delay.
    static int Count(const GameObject& object);
};

}  // namespace engine
