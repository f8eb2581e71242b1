// Window: a desktop (or phone) window through SDL2 with an OpenGL ES 3 context, the surface
// the game draws into when it plays on a screen. Resizable and switchable to fullscreen; the
// game's frame is letterboxed into whatever size it has.
#pragma once

#include "engine/platform/GlContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform {

struct WindowOptions {
    std::string title = "Brochette";
    /// Size in window units; the phone's portrait shape at half its resolution.
    glm::ivec2 size{540, 960};
    bool resizable = true;
    bool fullscreen = false;
};

class Window final : public GlContext {
public:
    /// Opens the window and its context; nullptr after an error line when there is no display
    /// or no OpenGL ES 3.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    /// The same with the reason in `why` instead of a line: it touches nothing of the engine, so
    /// the engine may meanwhile load a scene on another thread.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
    ~Window() override;

    bool MakeCurrent() override;
    glm::ivec2 drawableSize() const override;
    unsigned framebuffer() const override { return 0; }

    /// Size in window units, as pointer events give positions.
    glm::ivec2 size() const;
    /// Shows what was drawn since the last call.
    void Present();
    /// 0: no waiting for the display's refresh; 1: one refresh per frame.
    void SetSwapInterval(int interval);
    bool fullscreen() const;
    void SetFullscreen(bool on);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int swapInterval_ = -1;
};

}  // namespace engine::platform
