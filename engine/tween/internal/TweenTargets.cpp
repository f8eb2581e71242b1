/*
 * Turns a tween's target into the two ends of a leg, a fraction of the leg into a value, and that
 * value into a write on the object. CaptureEnds fills `from` and `to`, which LegDistance, ValueAt
 * and LegEndValue then read, so it has to run before them; only Value tweens arrive with both ends
 * set. WriteValue puts the result on the transform or hands it to the bound update method. All
 * state travels in the TweenState, including the running `turned` total that RotateAdd needs
 * between writes.
 */
#include "engine/tween/internal/TweenTargets.h"

#include "engine/core/Engine.h"
#include "engine/tween/Easing.h"

namespace engine::internal {

namespace {

Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }

/// `value` on the axes of the set, `current` on the others.
Vector3 MergeAxes(Axes axes, const Vector3& value, const Vector3& current) {
    if (axes == Axes::All) return value;
    Vector3 out = current;
    for (int i = 0; i < 3; ++i)
        if (HasAxis(axes, i)) out[i] = value[i];
    return out;
}

Vector3 ReadPosition(const Transform& t, Space space) { return space == Space::World ? t.position() : t.localPosition(); }
Vector3 ReadEuler(const Transform& t, Space space) { return space == Space::World ? t.eulerAngles() : t.localEulerAngles(); }

/// Each masked axis of the target, reached the shortest way round from `from`.
Vector3 ShortestAngles(Axes axes, const Vector3& from, const Vector3& target) {
    // Axes outside the set keep `from` at both ends and so stand still. The result may leave
    // 0..360 on purpose: from 350 to a target of 10 the difference is 20, so the end is 370 and
    // the turn does not run back through 340 degrees.
    Vector3 to = from;
    for (int i = 0; i < 3; ++i)
        if (HasAxis(axes, i)) to[i] = from[i] + DeltaAngle(from[i], target[i]);
    return to;
}

// Axes outside the set are read back at each write, so other code can move the object along them
// while the tween runs.
void WritePosition(Transform& t, Space space, Axes axes, const Vector3& v) {
    if (space == Space::World) {
        t.SetPosition(axes == Axes::All ? v : MergeAxes(axes, v, t.position()));
    } else {
        t.SetLocalPosition(MergeAxes(axes, v, t.localPosition()));
    }
}

void WriteEuler(Transform& t, Space space, Axes axes, const Vector3& v) {
    if (space == Space::World) {
        t.SetEulerAngles(axes == Axes::All ? v : MergeAxes(axes, v, t.eulerAngles()));
    } else {
        t.SetLocalEulerAngles(axes == Axes::All ? v : MergeAxes(axes, v, t.localEulerAngles()));
    }
}

/// About the object's own axes, so a turn composes with whatever else rotates the object.
void TurnAboutOwnAxes(Transform& t, const Vector3& degrees) {
    t.SetLocalRotation(t.localRotation() * EulerToQuaternion(degrees));
}

// Packs the four floats as the type the update method expects; a type not listed, None among them,
// gives an empty Value.
Value TypedValue(ValueType type, const Vector4& v) {
    switch (type) {
        case ValueType::Float: return v.x;
        case ValueType::Vector2: return Vector2(v.x, v.y);
        case ValueType::Vector3: return Xyz(v);
        case ValueType::Color: return Color(v);
        default: return {};
    }
}

}  // namespace

void CaptureEnds(TweenState& tween, GameObject& object) {
    const Transform& t = object.transform();
    const Vector3 target = Xyz(tween.target);
    switch (tween.kind) {
        case TweenKind::Move: {
            const Vector3 from = ReadPosition(t, tween.space);
            tween.from = Vector4(from, 0);
            tween.to = Vector4(MergeAxes(tween.axes, target, from), 0);
            break;
        }
        case TweenKind::RotateTo: {
            const Vector3 from = ReadEuler(t, tween.space);
            tween.from = Vector4(from, 0);
            tween.to = Vector4(ShortestAngles(tween.axes, from, target), 0);
            break;
        }
        case TweenKind::RotateAdd:
            // The ends are amounts turned, not orientations, so the object's current rotation is
            // not read here.
            tween.from = Vector4(0.0f);
            tween.to = tween.target;
            break;
        case TweenKind::Scale: {
            const Vector3 from = t.localScale();
            tween.from = Vector4(from, 0);
            tween.to = Vector4(MergeAxes(tween.axes, target, from), 0);
            break;
        }
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            tween.from = Vector4(t.localScale(), 0);
            tween.to = tween.target;
            break;
        case TweenKind::Value:
            break;  // both ends were given when the tween was started
    }
}

// For punch and shake `to` is an amount rather than an end, so its own length is the distance. For
// the others a move from (1, 2, 0) to (4, 6, 0) gives 5.
float LegDistance(const TweenState& tween) {
    switch (tween.kind) {
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale: return glm::length(tween.to);
        default: return glm::length(tween.to - tween.from);
    }
}

Vector4 ValueAt(const TweenState& tween, float t) {
    switch (tween.kind) {
        case TweenKind::PunchScale: {
            const Vector4& amount = tween.to;
            return tween.from + Vector4(PunchOffset(amount.x, t), PunchOffset(amount.y, t), PunchOffset(amount.z, t), 0);
        }
        case TweenKind::ShakeScale: {
            Random& random = Engine::Current().random();
            // The reach shrinks linearly to zero: an amount of 0.4 at t = 0.75 draws between -0.1
            // and 0.1.
            const Vector4 reach = tween.to * (1.0f - t);
            // One draw per statement: the order of a call's arguments differs between compilers,
            // and a run must shake the same in every build.
            const float x = random.Range(-reach.x, reach.x);
            const float y = random.Range(-reach.y, reach.y);
            const float z = random.Range(-reach.z, reach.z);
            return tween.from + Vector4(x, y, z, 0);
        }
        default: return tween.from + (tween.to - tween.from) * EaseFraction(tween.easing, t);
    }
}

// Punch and shake come back to the resting scale in either direction; the other kinds end on
// `from` when the leg plays backwards.
Vector4 LegEndValue(const TweenState& tween) {
    switch (tween.kind) {
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale: return tween.from;
        default: return tween.backwards ? tween.from : tween.to;
    }
}

void WriteValue(TweenState& tween, GameObject& object, const Vector4& value) {
    Transform& t = object.transform();
    switch (tween.kind) {
        case TweenKind::Move: WritePosition(t, tween.space, tween.axes, Xyz(value)); break;
        case TweenKind::RotateTo: WriteEuler(t, tween.space, tween.axes, Xyz(value)); break;
        case TweenKind::RotateAdd: {
            const Vector3 turned = Xyz(value);
            // The value is the total turned in this leg, so only the part added since the last
            // write is applied: totals of 30 and then 45 turn the object by 30 and then 15. A
            // falling total turns it back. `turned` must be updated with each write, or the next
            // one would repeat the same part.
            TurnAboutOwnAxes(t, turned - tween.turned);
            tween.turned = turned;
            break;
        }
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale: t.SetLocalScale(MergeAxes(tween.axes, Xyz(value), t.localScale())); break;
        case TweenKind::Value: tween.onUpdate.Invoke(TypedValue(tween.valueType, value)); break;
    }
}

}  // namespace engine::internal

