// Renderer: the drawing subsystem. At the drawing step of each frame it draws the current
// scene into the GL context attached to it: the game's screen over the surface (black bars only
// beside a screen wider than 3:4, see platform::Letterbox), the main camera's view of the mesh renderers, the sky,
// the particle systems as camera-facing billboards and the UI canvases on top. Without an
// attached context it draws nothing and costs nothing, so headless runs and tests skip it.
//
//   auto& renderer = engine.AddSubsystem<engine::Renderer>();
//   renderer.AttachContext(&windowHost.context());   // or an OffscreenContext
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/RenderStats.h"

#include <memory>

namespace engine {

namespace internal {
struct DrawingNeeds;
struct RendererState;
}  // namespace internal

class Renderer : public Subsystem {
public:
    Renderer();
    ~Renderer() override;

    /// Draws into `context` from now on (nullptr: draws nothing), with the programs the loaded
    /// objects draw with built at once. The context may be destroyed before the renderer; the
    /// renderer then forgets what it had made in it.
    void AttachContext(platform::GlContext* context);
    platform::GlContext* context() const;
    /// Whether the drawing step of every frame draws (default true). A headless run that only
    /// wants a few pictures turns this off and calls Draw() when it wants one.
    void SetAutoRender(bool value) { autoRender_ = value; }
    bool autoRender() const { return autoRender_; }

    /// Draws the current scene now; false when no usable context is attached.
    bool Draw();
    /// Counts of the last Draw.
    const RenderStats& stats() const { return stats_; }
    /// Where the screen sat in the surface at the last Draw (origin bottom left).
    const platform::PixelRect& frameRect() const { return frameRect_; }

    /// Gives the current engine's UI and input the screen that a surface of `surface` pixels shows,
    /// with the safe area clear of `insets`. Draw does it for the attached context each frame.
    static void FitUiToSurface(glm::ivec2 surface, const platform::SafeInsets& insets);

    void Render() override;
    /// Builds the programs the placed objects will draw with (active now or not), so that no
    /// frame waits on the shader compiler for them.
    void OnObjectsPlaced(const std::vector<GameObject*>& roots) override;

private:
    /// Builds ahead of drawing what `needs` calls for, with the scene's fog and UI as they are now.
    void Prepare(internal::DrawingNeeds needs);
    void ForgetContext();
    void FitUiToContext() const;
    std::unique_ptr<internal::RendererState> state_;
    platform::GlContext* context_ = nullptr;
    std::weak_ptr<const bool> contextLife_;
    bool autoRender_ = true;
    RenderStats stats_;
    platform::PixelRect frameRect_;
};

}  // namespace engine
