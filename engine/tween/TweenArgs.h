// TweenArgs: how a tween runs (its timing, easing, loop, space and callbacks), given as one
// struct with defaults so that a call names only what differs:
//
//   Tween::MoveTo(go, {0, 2, 0}, {.time = 1, .easing = Ease::Linear, .loop = LoopType::PingPong,
//                                 .axes = Axes::Y});
//
// The defaults are those game developers know from method-name tween libraries: one second,
// ease-out exponential, no delay, no loop, world space, scaled time.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The curve of a leg over its fraction t in 0..1.
enum class Ease { Linear, EaseOutExpo };

/// What happens when a leg ends: stop, play again from the start, or play backwards.
enum class LoopType { None, Restart, PingPong };

/// Whether positions and rotations are read and written in world or parent space.
enum class Space { World, Local };

/// A set of the x, y and z axes of a vector a tween writes; the axes left out keep whatever
/// value the object has on each update.
enum class Axes : uint8_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };

constexpr Axes operator|(Axes a, Axes b) { return static_cast<Axes>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b)); }
/// Whether axis `index` (0 = x, 1 = y, 2 = z) is in the set.
constexpr bool HasAxis(Axes set, int index) { return (static_cast<uint8_t>(set) >> index) & 1u; }
/// The axis named "x", "y" or "z" (as scene data names one); Axes::None with an error line otherwise.
Axes AxesFromName(std::string_view name);

struct TweenArgs {
    /// Seconds per leg; used when `speed` is 0.
    float time = 1.0f;
    /// Units per second (degrees per second for rotations); when above 0 each leg lasts the
    /// distance of the first leg divided by it, and `time` is not used.
    float speed = 0.0f;
    /// Seconds waited before every leg; always counts scaled time.
    float delay = 0.0f;
    Ease easing = Ease::EaseOutExpo;
    LoopType loop = LoopType::None;
    /// Position and absolute rotation tweens only; scale is always local.
    Space space = Space::World;
    /// Position, absolute rotation and scale tweens: the axes written.
    Axes axes = Axes::All;
    /// Legs count real seconds, unaffected by the time scale (delays still count scaled time).
    bool ignoreTimeScale = false;

    /// Value tweens: the method called with the interpolated value on every update.
    std::string onUpdate;
    /// Object whose components carry `onUpdate`; empty: the tween's own object.
    Ref<GameObject> onUpdateTarget;
    /// Method called once after the last update of a tween that ends (never for endless loops).
    std::string onComplete;
    /// The argument passed to `onComplete`; none for a method without argument.
    Value onCompleteParams;
    /// Object whose components carry `onComplete`; empty: the tween's own object.
    Ref<GameObject> onCompleteTarget;
};

}  // namespace engine
