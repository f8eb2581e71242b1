// Pointer handlers: what a component implements to hear the pointer. The EventSystem sends each
// event to the first object, from the graphic hit upwards through its parents, that has a
// component handling it; every enabled handler on that object hears it.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct PointerEventData {
    /// Screen pixels, origin bottom left.
    Vector2 position{0, 0};
};

/// The pointer went down on the object or a graphic below it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// The pointer that went down on this object was released, wherever it is now.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// The pointer went down and came up on this object.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
