// Canvas: the root of a tree of UI objects drawn over the 3D view (screen-space overlay).
// A root canvas (one with no Canvas above it) spans the whole screen: its size in canvas units is
// the screen size divided by its scale factor, which the CanvasScaler on the same object sets
// (1 without one). Canvases draw in order of sortingOrder, then of the hierarchy; a Canvas inside
// another draws as part of the outer one.
//
// GraphicRaycaster: marks a canvas whose graphics take pointer hits.
#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace engine {

class RectTransform;

enum class RenderMode {
    /// Drawn over everything, in screen pixels.
    ScreenSpaceOverlay = 0,
};

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, "Canvas", Component)
public:
    static void Reflect(TypeBuilder& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Root canvases with a higher order draw later, that is on top.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// Width and height in canvas units.
    Vector2 size() const;
    /// True when no Canvas stands above this one.
    bool isRootCanvas() const;
    /// Screen pixels (origin bottom left) to the canvas frame, and back.
    Vector2 ScreenToCanvas(const Vector2& screenPoint) const { return screenPoint / scaleFactor(); }
    Vector2 CanvasToScreen(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }

    /// Makes a change of the canvas's size (screen size, scaler settings) through `change`, then
    /// re-places every rectangle of the canvas: they keep their anchored positions.
    void Resize(const std::function<void()>& change);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* RootRect() const;
};

class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster, "GraphicRaycaster", Component)
};

}  // namespace engine
