// InputEvent: one change of the input devices, as the window reports it or a script plays it.
// Positions are in screen units: the 1080 x 1920 portrait reference frame grown along one axis to the
// screen's shape (see platform::Letterbox), origin at the bottom left.
#pragma once

#include "engine/math/Math.h"

#include <string>

namespace engine {

/// Size of the reference frame that pointer positions, joysticks and bindings are given in.
inline constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Axis };
    Kind kind = Kind::PointerMove;
    /// Press and move events: where, in reference units (a release lets go where the pointer is).
    Vector2 position{0, 0};
    /// Key and axis events: the key's or axis's name.
    std::string name;
    /// Axis events: the value held from now on, -1..1.
    float value = 0;
};

}  // namespace engine
