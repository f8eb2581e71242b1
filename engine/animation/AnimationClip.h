// AnimationClip: keyframed local positions, rotations and scales of an animated object and of
// objects below it, and events that call methods by name at moments of the clip. Clips are
// authored as part of an animator controller (see AnimatorController.h for the file format).
#pragma once

#include "engine/core/Value.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };

struct Keyframe {
    /// Seconds from the start of the clip.
    float time = 0;
    /// Local position, local Euler rotation in degrees, or local scale.
    Vector3 value{0, 0, 0};
};

/// One local property of one object, named by its path from the animated object.
struct AnimationCurve {
    /// "" is the animated object itself; "Blade" a child, "Arm/Hand" a grandchild.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    /// Sorted by time; at least one key.
    std::vector<Keyframe> keys;

    /// Linear between the keys around `time`; the first or last value outside them. Rotations
    /// interpolate their Euler angles, so a key of 360 after one of 0 turns a full circle.
    Vector3 Evaluate(float time) const;
};

/// Calls `method` on the animated object when playback passes `time` (on every loop again).
struct AnimationEvent {
    float time = 0;
    std::string method;
    Value argument;
};

struct AnimationClip {
    /// Seconds; a looping clip wraps at this length, a non-looping one holds its last pose.
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// Clip time (0..length) of a playhead that has run `elapsed` seconds since the clip began.
    float ClipTime(double elapsed) const;
    /// Appends the indexes of the events passed while the playhead runs from `from` to `to`
    /// seconds since the clip began (from <= to). An event at time t fires when the playhead
    /// moves over [t, ...); one at the very end fires when the end is reached.
    void EventsBetween(double from, double to, std::vector<int>& out) const;

private:
    void EventsInSegment(double from, double to, bool closedAtEnd, std::vector<int>& out) const;
};

}  // namespace engine
