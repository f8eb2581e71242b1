// What each kind of tween reads from its object when its first leg begins and writes on every
// update: position, Euler angles, scale or a value delivered by name.
#pragma once

#include "engine/tween/internal/TweenState.h"

namespace engine::internal {

/// Fixes the leg's ends from the object's current state and the given target.
void CaptureEnds(TweenState& tween, GameObject& object);
/// Length of the first leg: Euclidean, in degrees for rotations.
float LegDistance(const TweenState& tween);
/// The tween's value at the leg's fraction `t` (already reversed for a backwards leg).
Vector4 ValueAt(const TweenState& tween, float t);
/// The exact value that ends the current leg.
Vector4 LegEndValue(const TweenState& tween);
/// Writes `value` on the object (or delivers it to the update method).
void WriteValue(TweenState& tween, GameObject& object, const Vector4& value);

}  // namespace engine::internal
