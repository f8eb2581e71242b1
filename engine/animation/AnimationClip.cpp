/*
 * Samples keyframed curves and lists the events a playhead passes. ClipTime folds the seconds
 * since the clip began into the clip, giving the time to evaluate curves at, while EventsBetween
 * splits an interval at loop ends and hands each piece to EventsInSegment. The playhead itself is
 * kept by the caller.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two checks above keep time strictly between the first and last key, so next is not end
    // and next - 1 exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

float AnimationClip::ClipTime(double elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return static_cast<float>(std::min<double>(elapsed, length));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

void AnimationClip::EventsBetween(double from, double to, std::vector<int>& out) const {
    if (events.empty() || to <= from) return;
    const double len = length;
    if (len <= 0) {
        if (from <= 0) EventsInSegment(0, 0, true, out);
        return;
    }
    if (!loop) {
        // The end was reached on an earlier advance, so its event is not reported twice.
        if (from >= len) return;
        EventsInSegment(from, std::min(to, len), to >= len, out);
        return;
    }
    // One segment per pass of the clip between the two playhead positions.
    for (auto cycle = static_cast<long long>(std::floor(from / len)); cycle * len < to; ++cycle) {
        // With length 2, running from 1.5 to 4.5 gives the segments [1.5, 2], [0, 2] and [0, 0.5).
        const double start = cycle * len;
        const double a = std::max(from - start, 0.0);
        const double b = std::min(to - start, len);
        EventsInSegment(a, b, to - start >= len, out);
    }
}

void AnimationClip::EventsInSegment(double from, double to, bool closedAtEnd, std::vector<int>& out) const {
    for (size_t i = 0; i < events.size(); ++i) {
        const double t = events[i].time;
        if (t >= from && (t < to || (closedAtEnd && t <= to))) out.push_back(static_cast<int>(i));
    }
}

}  // namespace engine
