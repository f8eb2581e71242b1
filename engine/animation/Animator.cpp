/*
 * Runs a state machine over clips and writes the resulting pose to transforms. Each Update binds a
 * newly assigned controller, advances the playhead, sends the events it passed, takes at most one
 * transition and applies the pose. Parameter calls go through the same EnsureBound, so values can
 * be set before the first Update. values_ and targets_ follow the parameter and state order of
 * bound_, so they are rebuilt whenever controller differs from it.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Reflect(TypeBuilder& t) { t.Field("controller", &Animator::controller); }

namespace {

// Takes one path segment per turn: "Arm/Hand" finds Arm, then Hand below it. An empty path gives
// root, and a segment that is not found ends the walk with null.
Transform* FindByPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// For position and scale only: a Rotation passed here would come back as the scale, so Enter reads
// rotations as quaternions itself.
Vector3 CurrentValue(const Transform& t, AnimatedProperty p) {
    return p == AnimatedProperty::Position ? t.localPosition() : t.localScale();
}

}  // namespace

// ---- parameters -------------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name) {
    const int index = EnsureBound() ? bound_->FindParameter(name) : -1;
    if (index < 0 && warned_.insert(std::string(name)).second)
        Log::Warning(fmt::format("The animator on {} has no parameter named {}.", gameObject().name(), name));
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = ParameterIndex(name);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) {
    const int i = ParameterIndex(name);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

const std::string& Animator::currentStateName() {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    return EnsureBound() ? state().name : none;
}

float Animator::normalizedTime() const {
    if (!bound_ || state_ < 0) return 0;
    const float length = state().clip.length;
    return length > 0 ? static_cast<float>(stateTime_ / length) : 1.0f;
}

// ---- binding ----------------------------------------------------------------------------------

bool Animator::EnsureBound() {
    if (controller == bound_) return bound_ != nullptr;
    bound_ = controller;
    values_.clear();
    targets_.clear();
    state_ = -1;
    if (!bound_) return false;
    for (const AnimatorParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
    BindTargets();
    Enter(bound_->defaultState, 0);
    return true;
}

void Animator::BindTargets() {
    targets_.resize(bound_->states.size());
    for (size_t s = 0; s < bound_->states.size(); ++s) {
        for (const AnimationCurve& curve : bound_->states[s].clip.curves) {
            Transform* t = FindByPath(transform(), curve.path);
            if (!t)
                Log::Warning(fmt::format("The animator on {} animates {} in state {}, which is not below it.",
                                         gameObject().name(), curve.path, bound_->states[s].name));
            // Pushed even when null, so that targets_[s][i] keeps matching curve i; Enter and
            // ApplyPose skip the null ones.
            targets_[s].push_back({t});
        }
    }
}

// ---- playback ---------------------------------------------------------------------------------

void Animator::Update() {
    if (!EnsureBound()) return;
    // An event may replace the controller; this one must outlive the events it sends.
    const std::shared_ptr<AnimatorController> playing = bound_;
    const float dt = Time::deltaTime();
    const double from = stateTime_;
    stateTime_ += dt;
    blendElapsed_ += dt;
    FireEvents(from, stateTime_);
    // A handler may have swapped the controller or destroyed this object, and the rest of the step
    // would then work on the wrong state.
    if (controller != playing || !IsAlive()) return;
    if (const AnimatorTransition* t = FindTransition()) {
        ConsumeTriggers(*t);
        // The new state starts at time 0 and is posed in this same frame; time played past the
        // exit point is not carried over.
        Enter(t->target, t->duration);
    }
    ApplyPose();
}

void Animator::FireEvents(double from, double to) {
    firedEvents_.clear();
    const AnimationClip& clip = state().clip;
    clip.EventsBetween(from, to, firedEvents_);
    for (const int i : firedEvents_) {
        const AnimationEvent& e = clip.events[static_cast<size_t>(i)];
        SendMessage(gameObject(), e.method, e.argument);
    }
}

bool Animator::CanFire(const AnimatorTransition& t, bool fromCurrentState) const {
    // An any-state transition does not restart the state it leads to.
    if (!fromCurrentState && t.target == state_) return false;
    // For a clip of 2 seconds, an exitTime of 0.75 passes from 1.5 seconds on. The small margin
    // absorbs rounding, and a clip without length counts as 1.
    if (t.exitTime && normalizedTime() + 1e-6f < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (static_cast<bool>(values_[static_cast<size_t>(c.parameter)]) != c.value) return false;
    return true;
}

const AnimatorTransition* Animator::FindTransition() const {
    // Any-state transitions are tried first, and within each list the first match wins, so their
    // order in the controller sets the priority.
    for (const AnimatorTransition& t : bound_->anyStateTransitions)
        if (CanFire(t, false)) return &t;
    for (const AnimatorTransition& t : state().transitions)
        if (CanFire(t, true)) return &t;
    return nullptr;
}

// Clears only the triggers this transition tests; others stay set for a later one.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (bound_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)] = false;
}

void Animator::Enter(int stateIndex, float blend) {
    state_ = stateIndex;
    stateTime_ = 0;
    blendDuration_ = blend;
    blendElapsed_ = 0;
    // Without a blend ApplyPose does not read the from-values, so none are captured.
    if (blend <= 0) return;
    const auto& curves = state().clip.curves;
    auto& targets = targets_[static_cast<size_t>(stateIndex)];
    // The blend starts from the transforms as they stand, even halfway through another blend, so
    // interrupting one causes no jump.
    for (size_t i = 0; i < curves.size(); ++i) {
        Transform* t = targets[i].transform.Get();
        if (!t) continue;
        if (curves[i].property == AnimatedProperty::Rotation) targets[i].fromRotation = t->localRotation();
        else targets[i].fromVector = CurrentValue(*t, curves[i].property);
    }
}

void Animator::ApplyPose() {
    const AnimationClip& clip = state().clip;
    const float time = clip.ClipTime(stateTime_);
    const bool blending = isInTransition();
    // With a blend of 0.2 seconds, 0.05 elapsed gives a weight of 0.25. isInTransition requires a
    // positive duration, so this does not divide by zero.
    const float weight = blending ? blendElapsed_ / blendDuration_ : 1.0f;
    auto& targets = targets_[static_cast<size_t>(state_)];
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        Transform* t = targets[i].transform.Get();
        if (!t) continue;
        const AnimationCurve& curve = clip.curves[i];
        const Vector3 value = curve.Evaluate(time);
        if (curve.property == AnimatedProperty::Rotation) {
            const Quaternion q = EulerToQuaternion(value);
            t->SetLocalRotation(blending ? glm::slerp(targets[i].fromRotation, q, weight) : q);
            continue;
        }
        const Vector3 v = blending ? glm::mix(targets[i].fromVector, value, weight) : value;
        if (curve.property == AnimatedProperty::Position) t->SetLocalPosition(v);
        else t->SetLocalScale(v);
    }
}

void RegisterAnimationTypes() { RegisterTypes<Animator>(); }

}  // namespace engine
