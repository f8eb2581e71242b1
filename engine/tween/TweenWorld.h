// TweenWorld: the subsystem that advances every running tween once per frame, after the timed
// sequences (Subsystem::AfterUpdate). The game adds it once at start-up:
//
//   engine.AddSubsystem<engine::TweenWorld>();
//
// and starts tweens through the static face in Tween.h.
//
// Timing: a tween started during a frame takes its first step in the next one, as a timed
// wait counts from the end of the frame it began in. Each leg waits out the delay (scaled
// seconds), then plays for its duration in scaled or real seconds; time left over when a leg or
// delay ends carries into what follows, so loops keep their period. A leg that ends writes its
// exact end value; the completion method follows once the last leg has ended.
//
// A tween belongs to its object: it pauses while the object is inactive and ends quietly once
// the object is destroyed. Stopping the tweens of an object ends them at once, without
// callbacks. Updates allocate nothing; the list grows only when tweens are started.
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/tween/internal/TweenState.h"

#include <vector>

namespace engine {

class TweenWorld : public Subsystem {
public:
    TweenWorld();

    /// Puts a tween in play; the Tween face builds it.
    void Start(internal::TweenState tween);
    /// Ends every tween on `object` at once, without callbacks.
    void StopAll(const GameObject& object);
    /// The tweens in play on `object`, running or waiting out a delay.
    int CountOn(const GameObject& object) const;
    /// The tweens in play on every object.
    int count() const;

    void AfterUpdate() override;

private:
    void Advance(internal::TweenState& tween, GameObject& object, float scaledDelta, float unscaledDelta);
    void BeginLeg(internal::TweenState& tween, GameObject& object);
    void EndLeg(internal::TweenState& tween, GameObject& object, double spare);
    void TakeOverScaleOffset(internal::TweenState& tween, const GameObject& object);
    void RemoveEnded();

    std::vector<internal::TweenState> tweens_;
    /// Tweens started while the list is being advanced (from callbacks); they join after it.
    std::vector<internal::TweenState> started_;
    bool advancing_ = false;
};

}  // namespace engine
