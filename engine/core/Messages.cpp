/*
 * Looks up a reflected method by name on an object's live components and calls it, converting the
 * argument where needed. BindMethod does the search and the error line once; the binding can then
 * be invoked repeatedly and falls silent when its component is gone.
 */
#include "engine/core/Messages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void MethodBinding::Invoke(const Value& arg) const {
    Component* c = target_.Get();
    if (!c || !method_) return;
    // The type given at binding decides on conversion, not the actual type of arg, so callers must
    // pass the type they bound with.
    method_->invoke(*c, given_ == method_->argument ? arg : ConvertValue(arg, method_->argument));
}

const std::string& MethodBinding::name() const {
    static const std::string none;
    return method_ ? method_->name : none;
}

MethodBinding BindMethod(GameObject& target, std::string_view method, ValueType arg) {
    const MethodInfo* wrongType = nullptr;
    for (const auto& c : target.components()) {
        if (!c->IsAlive()) continue;
        const MethodInfo* m = c->GetType().FindMethod(method);
        if (!m) continue;
        if (ValueConvertible(arg, m->argument)) return MethodBinding(c.get(), m, arg);
        // A mismatch does not end the search, as a later component may accept the argument. If
        // none does, the last mismatch is the one reported.
        wrongType = m;
    }
    if (wrongType)
        Log::Error(fmt::format("The method {} on {} takes {}, not {}.", method, target.name(),
                               ValueTypeName(wrongType->argument), ValueTypeName(arg)));
    else
        Log::Error(fmt::format("No method named {} on {}.", method, target.name()));
    return {};
}

bool SendMessage(GameObject& target, std::string_view method, const Value& arg) {
    MethodBinding b = BindMethod(target, method, TypeOfValue(arg));
    if (!b) return false;
    b.Invoke(arg);
    return true;
}

void RegisterCoreTypes() { RegisterTypes<Transform>(); }

}  // namespace engine
