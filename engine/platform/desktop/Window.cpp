/*
 * Opens an SDL window with an OpenGL ES 3 context and wraps the calls that size, show and switch
 * it. Opening goes in a fixed order: SDL's video and event subsystems, the context attributes, the
 * window, then the context. The Window object is created right after the subsystems start, so from
 * there on a failure is undone by its destructor, in reverse order.
 */
#include "engine/platform/desktop/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine::platform {

namespace {

// SDL reads these attributes when the window and its context are created, so they must be set
// before SDL_CreateWindow; set later they would not affect the window's pixel format.
void AskForEs3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::string why;
    std::unique_ptr<Window> window = Open(options, why);
    if (!window) Log::Error(why);
    return window;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
    // Touches arrive as touches; SDL would otherwise also report them as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse case: a mouse must not be reported as a touch as well. WindowHost feeds both
    // kinds into one pointer, so a duplicate would press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("No window can be opened: ") + SDL_GetError();
        return nullptr;
    }
    // Made only once SDL_InitSubSystem has succeeded, so that the destructor's SDL_QuitSubSystem
    // is matched by one start.
    std::unique_ptr<Window> w(new Window());
    AskForEs3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.size.x, options.size.y, flags);
    if (!w->window_) {
        // The error text is copied before the return destroys `w`, whose clean-up calls SDL again.
        why = std::string("No window can be opened: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        why = std::string("The window has no OpenGL ES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() == context_) return true;
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s{0, 0};
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0, 0};
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::SetSwapInterval(int interval) {
    // WindowHost calls this every frame, so an unchanged value costs nothing. The field starts at
    // -1, which lets the first 0 or 1 through.
    if (interval == swapInterval_) return;
    swapInterval_ = interval;
    if (MakeCurrent()) SDL_GL_SetSwapInterval(interval);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
// the mode that SetFullscreen and Open use.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("The window cannot change to ") + (on ? "fullscreen: " : "a window: ") + SDL_GetError());
}


}  // namespace engine::platform
