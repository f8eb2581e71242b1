// Messages by name: calling a reflected method of a component on an object by its name, with
// one typed argument or none. A name that is not found, or an argument of the wrong type, is an
// error line, never a crash.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// A method found on an object, checked against the argument type it will be called with.
class MethodBinding {
public:
    MethodBinding() = default;
    MethodBinding(Component* target, const MethodInfo* method, ValueType given)
        : target_(target), method_(method), given_(given) {}
    /// True when a method was found and the component still lives.
    explicit operator bool() const { return method_ && target_; }
    /// Calls the method; does nothing once the component is gone.
    void Invoke(const Value& arg = {}) const;
    const std::string& name() const;

private:
    Ref<Component> target_;
    const MethodInfo* method_ = nullptr;
    ValueType given_ = ValueType::None;
};

/// Finds `method` on the components of `target` (first match in component order) for an
/// argument of type `arg`; logs an error and returns an empty binding when there is none.
MethodBinding BindMethod(GameObject& target, std::string_view method, ValueType arg);
/// Binds and calls at once.
bool SendMessage(GameObject& target, std::string_view method, const Value& arg = {});

/// Adds the given types to the global type registry (their names become loadable from scenes).
template <class... T>
void RegisterTypes() {
    (TypeRegistry::Global().Add(TypeOf<T>()), ...);
}
/// The types of engine/core (Transform).
void RegisterCoreTypes();

}  // namespace engine
