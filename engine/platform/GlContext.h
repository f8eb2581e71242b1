// GlContext: an OpenGL ES 3 context with a place to draw into, a window's or an offscreen one.
// The renderer draws through this face only, so it knows nothing of SDL or EGL. A context
// outlives nothing it does not own: whoever draws into it checks lifeToken() before touching
// GL objects made in it, so the destruction order of a window and a renderer does not matter.
#pragma once

#include "engine/platform/Letterbox.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine::platform {

class GlContext {
public:
    GlContext() : life_(std::make_shared<bool>(true)) {}
    virtual ~GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// Makes this context current on the calling thread; false when it cannot be used.
    virtual bool MakeCurrent() = 0;
    /// Size in pixels of the surface drawn into.
    virtual glm::ivec2 drawableSize() const = 0;
    /// The GL framebuffer object to draw into (0 for a window's own surface).
    virtual unsigned framebuffer() const = 0;

    /// The margins of the surface that notches, rounded corners and system bars cover, in its
    /// pixels: those set by SimulateSafeInsets, else those the platform reports (none by default).
    virtual SafeInsets safeInsets() const { return simulatedInsets_; }
    /// Stands for a phone's notch and system bars where the platform reports none (tests, screenshots).
    void SimulateSafeInsets(const SafeInsets& insets) { simulatedInsets_ = insets; }

    /// Expires when the context is destroyed; GL objects made in it are gone with it.
    std::weak_ptr<const bool> lifeToken() const { return life_; }

protected:
    SafeInsets simulatedInsets_;

private:
    std::shared_ptr<const bool> life_;
};

}  // namespace engine::platform
