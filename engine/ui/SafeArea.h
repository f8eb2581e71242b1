// SafeArea: keeps the RectTransform on its object stretched over the screen's safe area (the
// part clear of notches, rounded corners and system bars, as UiSystem holds it), so that what is
// anchored to its edges stays in sight and within reach of a thumb on every phone. Its parent's
// rectangle should span the whole screen (a root canvas, or a full-screen rectangle in one);
// backdrops that should cover the whole screen stay outside it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SafeArea : public Component {
    ENGINE_COMPONENT(SafeArea, "SafeArea", Component)
public:
    /// Sets the rectangle's anchors to the safe area's share of the screen, with no offsets.
    void Follow();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
