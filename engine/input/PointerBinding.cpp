#include "engine/input/PointerBinding.h"

#include "engine/input/Input.h"

namespace engine {

void FieldTraits<BindingArgument>::Read(const Json& j, BindingArgument& v, LoadContext& ctx) {
    FieldTraits<Value>::Read(j, v.value, ctx);
}

bool PointerBinding::Accepts(Vector2 point) const {
    if (fullScreen) return true;
    return point.x >= rect.x && point.x <= rect.x + rect.z && point.y >= rect.y && point.y <= rect.y + rect.w;
}

MethodBinding PointerBinding::Bind(const std::string& method, const BindingArgument& argument) {
    GameObject* go = target ? target.Get() : &gameObject();
    if (method.empty() || !go) return {};
    return BindMethod(*go, method, TypeOfValue(argument.value));
}

void PointerBinding::Start() {
    down_ = Bind(onDown, onDownArgument);
    up_ = Bind(onUp, onUpArgument);
}

void PointerBinding::Update() {
    if (Input::GetPointerDown() && Accepts(Input::pressPosition())) {
        pressed_ = true;
        down_.Invoke(onDownArgument.value);
    }
    if (pressed_ && Input::GetPointerUp()) {
        pressed_ = false;
        up_.Invoke(onUpArgument.value);
    }
}

}  // namespace engine
