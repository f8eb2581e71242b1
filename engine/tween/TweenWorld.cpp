#include "engine/tween/TweenWorld.h"

#include "engine/core/Engine.h"
#include "engine/tween/internal/TweenTargets.h"

#include <algorithm>

namespace engine {

using internal::Phase;
using internal::TweenKind;
using internal::TweenState;

namespace {
/// Phases ending within this many seconds of a frame's end count as ended in that frame, so
/// that sums of float frame times land on the frame they are meant for.
constexpr double TIME_EPSILON = 1e-6;
constexpr size_t EXPECTED_TWEENS = 256;

/// The part of a frame of `delta` seconds left after a delay that overran its end by `spare`;
/// a delay that ends with the frame leaves none, and a frame of no time is wholly left.
double LegShareOfFrame(double spare, float delta) {
    if (delta <= 0) return 1.0;
    if (spare <= TIME_EPSILON) return 0.0;
    return std::min(spare / delta, 1.0);
}

bool OffsetsScale(TweenKind kind) { return kind == TweenKind::PunchScale || kind == TweenKind::ShakeScale; }
}  // namespace

TweenWorld::TweenWorld() {
    tweens_.reserve(EXPECTED_TWEENS);
    started_.reserve(EXPECTED_TWEENS / 4);
}

void TweenWorld::Start(TweenState tween) {
    tween.phase = Phase::Delay;
    tween.delayLeft = tween.delay;
    (advancing_ ? started_ : tweens_).push_back(std::move(tween));
}

void TweenWorld::StopAll(const GameObject& object) {
    for (auto* list : {&tweens_, &started_})
        for (TweenState& tween : *list)
            if (tween.object.Unchecked() == &object) tween.phase = Phase::Done;
}

int TweenWorld::CountOn(const GameObject& object) const {
    int n = 0;
    for (const auto* list : {&tweens_, &started_})
        for (const TweenState& tween : *list)
            if (tween.phase != Phase::Done && tween.object.Get() == &object) ++n;
    return n;
}

int TweenWorld::count() const {
    int n = 0;
    for (const auto* list : {&tweens_, &started_})
        for (const TweenState& tween : *list)
            if (tween.phase != Phase::Done && tween.object) ++n;
    return n;
}

void TweenWorld::AfterUpdate() {
    const TimeState& time = Engine::Current().time();
    advancing_ = true;
    // Callbacks may start tweens (into started_) or stop them (marking them done), but never
    // resize this list while it is walked.
    for (TweenState& tween : tweens_) {
        if (tween.phase == Phase::Done || tween.startFrame == time.frameCount) continue;
        GameObject* object = tween.object.Get();
        if (!object) {
            tween.phase = Phase::Done;
            continue;
        }
        if (object->activeInHierarchy()) Advance(tween, *object, time.deltaTime, time.unscaledDeltaTime);
    }
    advancing_ = false;
    RemoveEnded();
}

void TweenWorld::Advance(TweenState& tween, GameObject& object, float scaledDelta, float unscaledDelta) {
    const float legDelta = tween.ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (tween.phase == Phase::Delay) {
        tween.delayLeft -= scaledDelta;
        if (tween.delayLeft > TIME_EPSILON) return;
        BeginLeg(tween, object);
        tween.elapsed = LegShareOfFrame(-tween.delayLeft, scaledDelta) * legDelta;
    } else {
        tween.elapsed += legDelta;
    }
    if (tween.elapsed + TIME_EPSILON >= tween.duration) {
        EndLeg(tween, object, tween.elapsed - tween.duration);
        return;
    }
    const auto t = static_cast<float>(tween.elapsed / tween.duration);
    internal::WriteValue(tween, object, internal::ValueAt(tween, tween.backwards ? 1.0f - t : t));
}

void TweenWorld::BeginLeg(TweenState& tween, GameObject& object) {
    tween.phase = Phase::Leg;
    if (tween.begun) return;
    tween.begun = true;
    internal::CaptureEnds(tween, object);
    if (OffsetsScale(tween.kind)) TakeOverScaleOffset(tween, object);
    tween.duration = tween.speed > 0 ? internal::LegDistance(tween) / tween.speed : tween.time;
}

void TweenWorld::EndLeg(TweenState& tween, GameObject& object, double spare) {
    internal::WriteValue(tween, object, internal::LegEndValue(tween));
    if (tween.phase == Phase::Done) return;  // stopped by its own update method
    if (tween.loop == LoopType::None) {
        tween.phase = Phase::Done;
        tween.onComplete.Invoke(tween.completeArgument);
        return;
    }
    if (tween.loop == LoopType::PingPong) tween.backwards = !tween.backwards;
    if (tween.delay > 0) {
        tween.phase = Phase::Delay;
        tween.delayLeft = tween.delay;
        tween.elapsed = 0;
    } else {
        tween.elapsed = std::clamp(spare, 0.0, static_cast<double>(tween.duration));
    }
}

// A punch or shake of the scale that starts while another one still runs on the same object
// replaces it and keeps its resting scale, so that punches in quick succession never creep away
// from the scale the object had before the first.
void TweenWorld::TakeOverScaleOffset(TweenState& tween, const GameObject& object) {
    for (TweenState& other : tweens_) {
        if (&other == &tween || !other.begun || other.phase == Phase::Done || !OffsetsScale(other.kind)) continue;
        if (other.object.Get() != &object) continue;
        tween.from = other.from;
        other.phase = Phase::Done;
    }
}

void TweenWorld::RemoveEnded() {
    std::erase_if(tweens_, [](const TweenState& t) { return t.phase == Phase::Done || !t.object; });
    for (TweenState& tween : started_) tweens_.push_back(std::move(tween));
    started_.clear();
}

}  // namespace engine
