// Canvas: the page's <canvas> with a WebGL 2 context (OpenGL ES 3 in the browser), the surface
// the game draws into on the web. Its pixel size follows the size the page lays it out at times
// the device pixel ratio, capped at MAX_PIXEL_RATIO so that a 3x phone does not draw 9x the
// pixels of a 1x screen for a picture that looks the same. The page is laid out over the whole
// screen (viewport-fit=cover), so the notch and the home bar come as its safe-area insets.
#pragma once

#include "engine/platform/GlContext.h"

#include <memory>
#include <string>

namespace engine::platform {

class Canvas final : public GlContext {
public:
    static constexpr double MAX_PIXEL_RATIO = 2.0;

    /// The canvas found by the CSS `selector` with a WebGL 2 context; nullptr after an error line
    /// when there is no such canvas (as under node) or no WebGL 2.
    static std::unique_ptr<Canvas> Open(std::string selector = "#canvas");
    ~Canvas() override;

    bool MakeCurrent() override;
    glm::ivec2 drawableSize() const override;
    unsigned framebuffer() const override { return 0; }
    /// The page's safe-area insets (CSS env(safe-area-inset-*), which the page keeps read in
    /// Module.brochetteSafeInsets) in the canvas's pixels, unless simulated ones are set.
    SafeInsets safeInsets() const override;

    /// Size in CSS pixels, as pointer events give positions.
    glm::ivec2 cssSize() const;
    /// Sets the drawing size from the layout size and the device pixel ratio.
    void FollowLayout();
    const std::string& selector() const { return selector_; }

private:
    Canvas() = default;
    std::string selector_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
};

}  // namespace engine::platform
