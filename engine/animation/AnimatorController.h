// AnimatorController: the parameters, states and transitions that an Animator plays, loaded
// from a JSON file of the content folder (a scene field names it by path).
//
// File format:
//   {
//     "parameters": [ {"name": "Idle", "type": "bool", "default": true},
//                     {"name": "WatchUp", "type": "trigger"} ],
//     "defaultState": "Idle",                      // optional; the first state otherwise
//     "states": [
//       { "name": "Idle",
//         "clip": {
//           "length": 1.0,                         // seconds; optional: the last key or event time
//           "loop": true,                          // optional, false by default
//           "curves": [
//             { "path": "",                        // "" the animated object, "Jaw" a child, "A/B" deeper
//               "property": "position",            // "position", "rotation" (Euler degrees) or "scale", all local
//               "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.2, 0]} ] } ],
//           "events": [ {"time": 0.4, "method": "PlaySlamEffect"},
//                       {"time": 0.6, "method": "Strike", "argument": 2} ]   // argument: bool, number or string
//         },
//         "transitions": [
//           { "to": "Bite",
//             "conditions": [ {"parameter": "Bite", "value": true} ],   // a trigger needs no value
//             "exitTime": 1.0,                     // optional: only once this fraction of the clip has played
//             "duration": 0.1 } ] }                // optional blend, in seconds; 0 cuts
//     ],
//     "anyStateTransitions": [ { "to": "WatchUp", "conditions": [ {"parameter": "WatchUp"} ] } ]
//   }
//
// All conditions of a transition must hold; a transition that fires consumes the triggers it
// tests. A transition needs a condition or an exit time. Problems are logged with the file's name
// and the entry is skipped; a file without a usable state does not load.
#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Assets.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    /// Index into AnimatorController::parameters.
    int parameter = -1;
    /// The value a bool must have; always true for a trigger.
    bool value = true;
};

struct AnimatorTransition {
    /// Index into AnimatorController::states.
    int target = -1;
    std::vector<AnimatorCondition> conditions;
    /// Fraction of the source state's clip that must have played (1 = the clip has finished).
    std::optional<float> exitTime;
    /// Seconds of blending from the pose at the transition into the target state.
    float duration = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    /// Index of the parameter or state with this name, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    /// Builds a controller from its JSON form; `source` names it in error lines.
    /// nullptr when no state could be read.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data, const std::string& source);
};

template <>
struct AssetLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file, Assets& assets);
};

}  // namespace engine
