/*
 * Gathers the scene's calls by name into one flat list and tells for a single entry why it would
 * fail. CollectBindings reads buttons, pointer bindings and animator clips from the loaded objects
 * and adds the callbacks listed in the tables below. Collecting judges nothing: a call without a
 * target or method is listed as it stands, and BindingProblem later looks the name up on the
 * target's components.
 */
#include "app/check/Bindings.h"

#include "game/player/Ingredient.h"

#include "engine/animation/Animator.h"
#include "engine/input/PointerBinding.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace check {

using engine::GameObject;
using engine::ValueType;

namespace {

/// A method that the game's code calls by name through a tween on one of its objects.
struct CodeCallback {
    const char* method;
    ValueType argument;
};

// These tables repeat by hand the names and argument types that the game's code uses, so a
// callback added or renamed there has to be changed here too.
constexpr CodeCallback PLAYER_CALLBACKS[] = {{"ChangeSpeed", ValueType::Float}, {"MoveForward", ValueType::None}};
constexpr CodeCallback SCREEN_CALLBACKS[] = {{"LevelCompleteBg", ValueType::Vector2},
                                             {"ContinueButton", ValueType::Vector2},
                                             {"LevelFailBg", ValueType::Vector2},
                                             {"TryAgain", ValueType::Vector2}};
constexpr CodeCallback INGREDIENT_CALLBACKS[] = {{"ChangeBurningColor", ValueType::Color}};

const char* Describe(ValueType t) {
    switch (t) {
        case ValueType::None:
            return "no argument";
        case ValueType::Float:
            return "a float";
        case ValueType::Int:
            return "an int";
        case ValueType::Bool:
            return "a bool";
        case ValueType::String:
            return "a string";
        case ValueType::Vector2:
            return "a Vector2";
        case ValueType::Vector3:
            return "a Vector3";
        case ValueType::Color:
            return "a Color";
        case ValueType::Object:
            return "an object";
    }
    // Reached only by a value outside the cases above; leaving out a default lets the compiler
    // warn when a new type has no case.
    return "?";
}

// A button's call is listed even when its target or method is empty, so that BindingProblem can
// report it.
void AddButtons(const CheckedScene& scene, std::vector<Binding>& out) {
    for (engine::Button* button : scene.All<engine::Button>())
        for (const engine::PersistentCall& call : button->onClick)
            out.push_back({&button->gameObject(), "its Button's onClick", call.target, call.method,
                           engine::TypeOfValue(call.argument)});
}

void AddPointerBindings(const CheckedScene& scene, std::vector<Binding>& out) {
    for (engine::PointerBinding* p : scene.All<engine::PointerBinding>()) {
        // A binding that names no target calls its own object.
        GameObject* target = p->target ? p->target.Get() : &p->gameObject();
        // An empty name means that nothing is bound to the press, so it is no finding; the release
        // is treated the same way.
        if (!p->onDown.empty())
            out.push_back({&p->gameObject(), "its PointerBinding's onDown", target, p->onDown,
                           engine::TypeOfValue(p->onDownArgument.value)});
        if (!p->onUp.empty())
            out.push_back({&p->gameObject(), "its PointerBinding's onUp", target, p->onUp,
                           engine::TypeOfValue(p->onUpArgument.value)});
    }
}

// An event calls a method on the object that carries the Animator, so source and target are the
// same. A clip used by two states is listed once for each, under the state's name.
void AddClipEvents(const CheckedScene& scene, std::vector<Binding>& out) {
    for (engine::Animator* animator : scene.All<engine::Animator>()) {
        if (!animator->controller) continue;
        for (const engine::AnimatorState& state : animator->controller->states)
            for (const engine::AnimationEvent& event : state.clip.events)
                out.push_back({&animator->gameObject(), "the clip event of its animator state " + state.name,
                               &animator->gameObject(), event.method, engine::TypeOfValue(event.argument)});
    }
}

// N is deduced from the table, so a row can be added without keeping a count.
template <size_t N>
void AddCodeCallbacks(GameObject* go, const CodeCallback (&callbacks)[N], std::vector<Binding>& out) {
    // Null when the scene has no player or no UI manager; its callbacks are then left out of the
    // list.
    if (!go) return;
    for (const CodeCallback& c : callbacks) out.push_back({go, "the game's tween callback", go, c.method, c.argument});
}

}  // namespace

std::vector<Binding> CollectBindings(const CheckedScene& scene) {
    std::vector<Binding> out;
    AddButtons(scene, out);
    AddPointerBindings(scene, out);
    AddClipEvents(scene, out);
    AddCodeCallbacks(scene.player ? &scene.player->gameObject() : nullptr, PLAYER_CALLBACKS, out);
    AddCodeCallbacks(scene.ui ? &scene.ui->gameObject() : nullptr, SCREEN_CALLBACKS, out);
    for (Ingredient* ingredient : scene.All<Ingredient>())
        AddCodeCallbacks(&ingredient->gameObject(), INGREDIENT_CALLBACKS, out);
    return out;
}

// The checks run from the most basic fault to the most specific, and the first that applies gives
// the text.
std::optional<std::string> BindingProblem(const Binding& binding) {
    if (binding.method.empty()) return binding.what + " names no method";
    GameObject* target = binding.target.Get();
    if (!target) return fmt::format("{} to {} has no target object", binding.what, binding.method);
    const engine::MethodInfo* wrongType = nullptr;
    for (const auto& c : target->components()) {
        if (!c->IsAlive()) continue;
        const engine::MethodInfo* m = c->GetType().FindMethod(binding.method);
        if (!m) continue;
        // One fitting method is enough, and a convertible type counts as fitting. A mismatch does
        // not end the search, since a later component may have a method of the same name that
        // takes the value.
        if (engine::ValueConvertible(binding.argument, m->argument)) return std::nullopt;
        // With several mismatches the last one found is named in the finding.
        wrongType = m;
    }
    if (wrongType)
        return fmt::format("{} calls {} on {} with {}, but the method takes {}", binding.what, binding.method,
                           PathOf(*target), Describe(binding.argument), Describe(wrongType->argument));
    return fmt::format("{} calls {} on {}, which has no method of that name", binding.what, binding.method,
                       PathOf(*target));
}

}  // namespace check
