// UiSystem: the UI facility of one engine: the screen the canvases fill, the canvases themselves,
// the current EventSystem, the draw list for the renderer and pointer hit tests.
//
// The screen is by default the portrait reference frame of 1080 x 1920 pixels that the window
// letterboxes, with its origin at the bottom left; pointer positions come in the same frame.
// A root canvas spans the screen.
//
// Add it to the engine once: engine.AddSubsystem<engine::UiSystem>().
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class Image;
class Text;

/// One graphic to draw. Draw the list in order: later items cover earlier ones.
struct UiDrawItem {
    /// Exactly one of the two is set.
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Canvas* canvas = nullptr;
    /// Where the drawn area lies on the screen, in pixels: for an image its visible part
    /// (aspect kept, fill cut), for a text its whole rectangle.
    ScreenQuad quad;
    /// Images: the part of the sprite's texture to map onto the quad, pixels from the lower-left corner.
    Rect textureRect;
    /// Screen pixels per canvas unit of the graphic's own space (font sizes are in those units).
    float pixelsPerUnit = 1.0f;
};

class UiSystem : public Subsystem {
public:
    UiSystem() = default;
    explicit UiSystem(const Vector2& screenSize) : screenSize_(screenSize) {}

    /// The UI facility of the current engine; logs an error once per engine when there is none.
    static UiSystem* Find();

    /// The screen the canvases fill, in pixels.
    Vector2 screenSize() const { return screenSize_; }
    /// Resizes every root canvas; rectangles keep their anchored positions.
    void SetScreenSize(const Vector2& size);

    /// Every graphic of the active root canvases, in drawing order (sort order, then hierarchy).
    std::vector<UiDrawItem> BuildDrawList() const;
    /// The topmost raycast-target graphic at `screenPoint` on the canvases with a
    /// GraphicRaycaster, or nullptr.
    Graphic* Raycast(const Vector2& screenPoint) const;

    EventSystem* currentEventSystem() const;

    // Used by the UI components.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    void ClaimCurrentEventSystem(EventSystem& system);
    void ReleaseCurrentEventSystem(const EventSystem& system);

private:
    std::vector<Canvas*> RootCanvasesInDrawingOrder() const;

    Vector2 screenSize_ = REFERENCE_RESOLUTION;
    std::vector<Ref<Canvas>> canvases_;
    Ref<EventSystem> eventSystem_;
};

}  // namespace engine
