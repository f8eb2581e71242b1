// Binding: a method called by name on an object: a button's click, a pointer binding's press
// and release, an animation clip's event, or a tween callback that the game's code names.
#pragma once

#include "app/check/CheckedScene.h"

#include "engine/core/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace check {

struct Binding {
    /// The object that makes the call, for the finding.
    engine::Ref<engine::GameObject> source;
    /// What on the source makes it: "its Button's onClick", "the clip event of its animator state Bite".
    std::string what;
    /// Empty when the call names no object.
    engine::Ref<engine::GameObject> target;
    std::string method;
    /// The type of the value the call passes.
    engine::ValueType argument = engine::ValueType::None;
};

/// Every binding of the loaded scene: buttons, pointer bindings and clip events as the scene
/// sets them, and the tween callbacks that the game calls on its objects.
std::vector<Binding> CollectBindings(const CheckedScene& scene);

/// Why the call would not reach a method, as the engine binds it (a method of that name on a
/// component of the target that takes the value); nullopt when it would.
std::optional<std::string> BindingProblem(const Binding& binding);

}  // namespace check
