// UiSystem: the UI facility of one engine: the screen the canvases fill, the canvases themselves,
// the current EventSystem, the draw list for the renderer and pointer hit tests.
//
// The screen is measured in screen units (the 1080 x 1920 portrait reference frame grown to the
// screen's shape, see platform::Letterbox), with its origin at the bottom left; pointer positions
// come in the same units. It is 1080 x 1920 until the renderer reports the surface it draws into.
// A root canvas spans the screen; the safe area is the part of it clear of notches, rounded
// corners and system bars, which SafeArea rectangles follow.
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
class SafeArea;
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

    /// The screen the canvases fill, in screen units.
    Vector2 screenSize() const { return screenSize_; }
    /// The part of the screen clear of notches and system bars, in screen units.
    Rect safeArea() const { return safeArea_; }
    /// Resizes every root canvas, with the whole screen safe; rectangles keep their anchored positions.
    void SetScreenSize(const Vector2& size);
    /// Resizes every root canvas and moves the SafeArea rectangles over `safeArea` (kept inside
    /// the screen); rectangles keep their anchored positions.
    void SetScreen(const Vector2& size, const Rect& safeArea);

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
    void AddSafeArea(SafeArea& area);
    void RemoveSafeArea(const SafeArea& area);

private:
    std::vector<Canvas*> RootCanvasesInDrawingOrder() const;

    Vector2 screenSize_ = REFERENCE_RESOLUTION;
    Rect safeArea_{0, 0, REFERENCE_RESOLUTION.x, REFERENCE_RESOLUTION.y};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<SafeArea>> safeAreas_;
    Ref<EventSystem> eventSystem_;
};

}  // namespace engine
