// Graphic: the base of what a canvas draws (Image, Text): a colour, and whether pointer hits stop
// on it. A graphic is drawn in the RectTransform of its object, and adds one at its creation step
// when the object has none. The canvas draws graphics in hierarchy order, so later ones cover
// earlier ones.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, "Graphic", Component)
public:
    static void Reflect(TypeBuilder& t);

    Color color = Color::White();
    /// Whether pointer hits stop on this graphic; they go to the handlers on its object or above it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    void Awake() override;
};

}  // namespace engine
