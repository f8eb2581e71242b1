// Animator: plays an AnimatorController on its object. Bool and trigger parameters, set by game
// code, choose the state through the controller's transitions; the state's clip poses the object
// and the objects below it, and its events call methods by name on the object.
//
// The animator advances in its per-frame step by Time::deltaTime(), so a disabled animator (or
// one on an inactive object) stands still; its parameters can still be set.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator, "Animator", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// Assigning another controller restarts from its default state with its default values.
    std::shared_ptr<AnimatorController> controller;

    // Parameters. An unknown name logs a warning (once per name) and is ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    /// Sets the trigger until a transition that tests it fires.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// The state playing (the one blended into during a transition); empty without a controller.
    const std::string& currentStateName();
    /// Seconds played in the current state divided by its clip's length; grows past 1 on loops.
    float normalizedTime() const;
    bool isInTransition() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }

    void Update() override;

private:
    struct CurveTarget {
        Ref<Transform> transform;
        Vector3 fromVector{0, 0, 0};  // pose when the blend into this state began
        Quaternion fromRotation{1, 0, 0, 0};
    };

    bool EnsureBound();
    void BindTargets();
    int ParameterIndex(std::string_view name);
    const AnimatorState& state() const { return bound_->states[static_cast<size_t>(state_)]; }
    void Enter(int stateIndex, float blend);
    void FireEvents(double from, double to);
    const AnimatorTransition* FindTransition() const;
    bool CanFire(const AnimatorTransition& t, bool fromCurrentState) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void ApplyPose();

    std::shared_ptr<AnimatorController> bound_;
    std::vector<char> values_;                    // by parameter index
    std::vector<std::vector<CurveTarget>> targets_;  // by state, then curve
    int state_ = -1;
    double stateTime_ = 0;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    std::vector<int> firedEvents_;
    std::set<std::string, std::less<>> warned_;
};

/// Registers the animation facility's component types for scene files.
void RegisterAnimationTypes();

}  // namespace engine
