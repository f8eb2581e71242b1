// PointerBinding: calls methods by name on a target object when the pointer is pressed inside
// a screen rectangle (or anywhere, for a full-screen binding) and when that press is released,
// wherever the release happens. The scene sets the target, the method names and their
// arguments, e.g. a hidden hold area whose press sets a flag to true and whose release sets
// it to false.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"

#include <string>

namespace engine {

/// The argument of a method bound in a scene: absent (null), true or false, a whole number, a
/// number or a string.
struct BindingArgument {
    Value value;
};

template <>
struct FieldTraits<BindingArgument> {
    static void Read(const Json& j, BindingArgument& v, LoadContext& ctx);
    static void Copy(BindingArgument& d, const BindingArgument& s, const CloneContext&) { d = s; }
};

class PointerBinding : public Component {
    ENGINE_COMPONENT(PointerBinding, "PointerBinding", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// The object whose methods are called; this binding's own object when not set.
    Ref<GameObject> target;
    /// Reacts to a press anywhere on the screen.
    bool fullScreen = false;
    /// Screen units: left, bottom, width, height, measured from `anchor`.
    Vector4 rect{0, 0, 0, 0};
    /// The point of the screen that `rect` is measured from, in parts of the screen's size:
    /// (0, 0) the bottom left corner, (0, 1) the top left one on a screen of any height.
    Vector2 anchor{0, 0};
    /// Method names; empty calls nothing.
    std::string onDown;
    BindingArgument onDownArgument;
    std::string onUp;
    BindingArgument onUpArgument;

    /// Whether a press at `point` (screen units) on a screen of `screenSize` starts this binding.
    bool Accepts(Vector2 point, Vector2 screenSize) const;
    /// A press that began here has not been released yet.
    bool pressed() const { return pressed_; }

    void Start() override;
    void Update() override;
    void OnDisable() override { pressed_ = false; }

private:
    MethodBinding Bind(const std::string& method, const BindingArgument& argument);

    MethodBinding down_;
    MethodBinding up_;
    bool pressed_ = false;
};

}  // namespace engine
