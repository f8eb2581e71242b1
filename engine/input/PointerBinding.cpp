/*
 * Polls the pointer each frame and calls one bound method when a press is accepted and another
 * when that press is released. Start resolves the method names, and pressed_ links the release to
 * its press.
 */
#include "engine/input/PointerBinding.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/input/Input.h"

namespace engine {

void PointerBinding::Reflect(TypeBuilder& t) {
    t.Field("target", &PointerBinding::target);
    t.Field("fullScreen", &PointerBinding::fullScreen);
    t.Field("rect", &PointerBinding::rect);
    t.Field("anchor", &PointerBinding::anchor);
    t.Field("onDown", &PointerBinding::onDown);
    t.Field("onDownArgument", &PointerBinding::onDownArgument);
    t.Field("onUp", &PointerBinding::onUp);
    t.Field("onUpArgument", &PointerBinding::onUpArgument);
}

void FieldTraits<BindingArgument>::Read(const Json& j, BindingArgument& v, LoadContext& ctx) {
    FieldTraits<Value>::Read(j, v.value, ctx);
}

bool PointerBinding::Accepts(Vector2 point, Vector2 screenSize) const {
    if (fullScreen) return true;
    // With anchor (0, 1) on a 1080 x 1920 screen, the point (100, 1800) becomes (100, -120), so a
    // rect hanging from the top edge has a negative bottom.
    const Vector2 p = point - anchor * screenSize;
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

MethodBinding PointerBinding::Bind(const std::string& method, const BindingArgument& argument) {
    GameObject* go = target ? target.Get() : &gameObject();
    if (method.empty() || !go) return {};
    return BindMethod(*go, method, TypeOfValue(argument.value));
}

void PointerBinding::Start() {
    // Target, names and argument types are resolved once here; the argument values are read at
    // each call.
    down_ = Bind(onDown, onDownArgument);
    up_ = Bind(onUp, onUpArgument);
}

void PointerBinding::Update() {
    if (Input::GetPointerDown() && Accepts(Input::pressPosition(), Input::screenSize())) {
        pressed_ = true;
        down_.Invoke(onDownArgument.value);
    }
    // Tested after the press rather than as its alternative, so a press and release within one
    // frame call both methods in order.
    if (pressed_ && Input::GetPointerUp()) {
        pressed_ = false;
        up_.Invoke(onUpArgument.value);
    }
}

}  // namespace engine
