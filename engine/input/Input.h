// Input: the static face of the current engine's InputSystem, for game code. Values describe
// the current frame; positions are in screen units (1080 x 1920 grown along one axis to the
// screen's shape, origin bottom left).
// Without an InputSystem every query answers "nothing pressed" after one error line.
#pragma once

#include "engine/math/Math.h"

#include <string_view>

namespace engine {

struct Input {
    /// The pointer (touch or mouse) went down during this frame.
    static bool GetPointerDown();
    /// The pointer was released during this frame.
    static bool GetPointerUp();
    /// The pointer is held now.
    static bool GetPointer();
    static Vector2 pointerPosition();
    /// Where the latest press began.
    static Vector2 pressPosition();
    /// The screen's size in the units of the positions.
    static Vector2 screenSize();

    /// Keys by name ("Left", "Space", "A"); any letter case.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    /// "Horizontal" or "Vertical", -1..1 (see InputSystem); another name warns once and gives 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
};

}  // namespace engine
