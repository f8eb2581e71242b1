// OffscreenContext: an OpenGL ES 3 context that draws into a framebuffer object in memory,
// through EGL on a display-less platform (Mesa's surfaceless or device platform, which run on
// the software rasteriser when there is no GPU). Used for headless screenshots and tests:
//   auto target = engine::platform::OffscreenContext::Create();      // 1080 x 1920
//   renderer.AttachContext(target.get());
//   renderer.SetAutoRender(false);                                    // draw only when asked
//   ... step the engine to the moment ...; renderer.Draw(); target->SavePng("shot.png");
#pragma once

#include "engine/platform/FrameCapture.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Letterbox.h"

#include <filesystem>
#include <memory>

namespace engine::platform {

class OffscreenContext final : public GlContext {
public:
    /// A context with a colour and depth target of `size` pixels; nullptr after an error line
    /// when no EGL display or no ES 3 context can be made.
    static std::unique_ptr<OffscreenContext> Create(glm::ivec2 size = {REFERENCE_WIDTH, REFERENCE_HEIGHT});
    /// Whether any EGL display at all can be opened here (tests skip without one).
    static bool Available();
    ~OffscreenContext() override;

    bool MakeCurrent() override;
    glm::ivec2 drawableSize() const override { return size_; }
    unsigned framebuffer() const override { return framebuffer_; }

    /// The whole target as a top-down picture.
    PixelImage ReadPixels();
    /// Writes the whole target as a PNG file; false after an error line.
    bool SavePng(const std::filesystem::path& file);

private:
    OffscreenContext() = default;
    bool MakeTarget();

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* surface_ = nullptr;  // EGLSurface, only where a context cannot be current without one
    glm::ivec2 size_{0, 0};
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

}  // namespace engine::platform
