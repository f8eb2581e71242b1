/*
 * Turns each static Tween call into a TweenState and hands it to TweenWorld, which plays it.
 * Transform tweens go through LaunchOnTransform and value tweens through LaunchValue; both fill
 * the common part with Describe and end in Launch. Methods named in the arguments are bound here,
 * once, while the start values of transform tweens are left for TweenWorld to read. A starting
 * call returns true when TweenWorld took the tween, false for a dead object, an empty axis set on
 * a transform tween, or no subsystem.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/internal/SubsystemLookup.h"
#include "engine/tween/TweenWorld.h"

#include <algorithm>

namespace engine {

using internal::TweenKind;
using internal::TweenState;

namespace {

TweenWorld* World() {
    return internal::FindSubsystemOrReport<TweenWorld>(
        "Tweens need the TweenWorld subsystem; add it with engine.AddSubsystem<engine::TweenWorld>().");
}

// The target is resolved once, when the tween starts; a reference that is null by then gives the
// tween's own object.
GameObject& TargetOr(const Ref<GameObject>& target, GameObject& fallback) {
    GameObject* t = target.Get();
    return t ? *t : fallback;
}

TweenState Describe(GameObject& object, TweenKind kind, const Vector4& target, const TweenArgs& args) {
    TweenState s;
    s.object = &object;
    s.kind = kind;
    s.target = target;
    s.easing = args.easing;
    s.loop = args.loop;
    s.space = args.space;
    s.axes = args.axes;
    s.ignoreTimeScale = args.ignoreTimeScale;
    // Negative settings become 0: a speed of 0 makes the leg last `time`, and a leg of 0 seconds
    // ends on its first advance.
    s.time = std::max(args.time, 0.0f);
    s.speed = std::max(args.speed, 0.0f);
    s.delay = std::max(args.delay, 0.0f);
    // TweenWorld::AfterUpdate skips a tween in the frame stamped here, so its delay and first leg
    // count from the next frame.
    s.startFrame = Engine::Current().time().frameCount;
    if (!args.onComplete.empty()) {
        s.onComplete = BindMethod(TargetOr(args.onCompleteTarget, object), args.onComplete,
                                  TypeOfValue(args.onCompleteParams));
        s.completeArgument = args.onCompleteParams;
    }
    return s;
}

bool Launch(TweenState tween) {
    TweenWorld* world = World();
    if (!world) return false;
    world->Start(std::move(tween));
    return true;
}

bool LaunchOnTransform(GameObject& object, TweenKind kind, const Vector3& target, const TweenArgs& args) {
    if (!object.IsAlive()) return false;
    if (args.axes == Axes::None) {
        Log::Error(fmt::format("A tween on {} names no axis to change; it is not started.", object.name()));
        return false;
    }
    return Launch(Describe(object, kind, Vector4(target, 0), args));
}

// Both ends are known at the call, so they are stored at once; args.axes is not checked, unlike in
// LaunchOnTransform.
bool LaunchValue(GameObject& owner, ValueType type, const Vector4& from, const Vector4& to, const TweenArgs& args) {
    if (!owner.IsAlive()) return false;
    TweenState tween = Describe(owner, TweenKind::Value, to, args);
    tween.valueType = type;
    tween.from = from;
    tween.to = to;
    if (!args.onUpdate.empty()) tween.onUpdate = BindMethod(TargetOr(args.onUpdateTarget, owner), args.onUpdate, type);
    return Launch(std::move(tween));
}

}  // namespace

bool Tween::MoveTo(GameObject& object, const Vector3& position, const TweenArgs& args) {
    return LaunchOnTransform(object, TweenKind::Move, position, args);
}
bool Tween::RotateTo(GameObject& object, const Vector3& degrees, const TweenArgs& args) {
    return LaunchOnTransform(object, TweenKind::RotateTo, degrees, args);
}
bool Tween::RotateAdd(GameObject& object, const Vector3& degrees, const TweenArgs& args) {
    return LaunchOnTransform(object, TweenKind::RotateAdd, degrees, args);
}
bool Tween::ScaleTo(GameObject& object, const Vector3& scale, const TweenArgs& args) {
    return LaunchOnTransform(object, TweenKind::Scale, scale, args);
}
bool Tween::PunchScale(GameObject& object, const Vector3& amount, const TweenArgs& args) {
    return LaunchOnTransform(object, TweenKind::PunchScale, amount, args);
}
bool Tween::ShakeScale(GameObject& object, const Vector3& amount, const TweenArgs& args) {
    return LaunchOnTransform(object, TweenKind::ShakeScale, amount, args);
}

bool Tween::ValueTo(GameObject& owner, float from, float to, const TweenArgs& args) {
    // Value tweens of every type travel as a Vector4 with the unused components 0; the ValueType
    // records which type it stands for.
    return LaunchValue(owner, ValueType::Float, Vector4(from, 0, 0, 0), Vector4(to, 0, 0, 0), args);
}
bool Tween::ValueTo(GameObject& owner, const Vector2& from, const Vector2& to, const TweenArgs& args) {
    return LaunchValue(owner, ValueType::Vector2, Vector4(from, 0, 0), Vector4(to, 0, 0), args);
}
bool Tween::ValueTo(GameObject& owner, const Vector3& from, const Vector3& to, const TweenArgs& args) {
    return LaunchValue(owner, ValueType::Vector3, Vector4(from, 0), Vector4(to, 0), args);
}
bool Tween::ValueTo(GameObject& owner, const Color& from, const Color& to, const TweenArgs& args) {
    return LaunchValue(owner, ValueType::Color, from.ToVector(), to.ToVector(), args);
}

void Tween::Stop(GameObject& object) {
    // StopAll only marks the tweens done, so a tween's own callback may call Stop while the list
    // is walked.
    if (TweenWorld* world = World()) world->StopAll(object);
}

int Tween::Count(const GameObject& object) {
    TweenWorld* world = World();
    return world ? world->CountOn(object) : 0;
}

}  // namespace engine
