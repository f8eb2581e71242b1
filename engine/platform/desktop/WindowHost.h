// WindowHost: runs a game in a window. Each frame it reads the window's events and hands the
// pointer (mouse or first touch, mapped through the letterbox into screen units) and the keys
// to the InputSystem, steps the engine by the real time that passed, shows the frame and waits
// out the rest of the frame time of Application::targetFrameRate() (60 when unset). F11
// switches fullscreen, F12 writes a screenshot. While the window is hidden or minimised, or the app goes to the background, the game is paused (HiddenPause): no
// frames run, the sound holds and the stored settings are written when they changed. Closing the window ends the run with
// Engine::Quit (the quit notice and the save of the stored settings).
//
//   engine::platform::WindowHost host(engine);
//   if (!host.Open()) return 1;
//   engine.GetSubsystem<engine::Renderer>()->AttachContext(host.context());
//   return host.Run();
#pragma once

#include "engine/input/InputEvent.h"
#include "engine/platform/HiddenPause.h"
#include "engine/platform/desktop/Window.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::platform {

class WindowHost {
public:
    explicit WindowHost(Engine& engine);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Opens the window; false after an error line.
    bool Open(const WindowOptions& options = {});
    /// Runs in `window`, opened by Window::Open (which touches nothing of the engine, so the
    /// engine may load a scene on another thread meanwhile); false when it is null.
    bool Open(std::unique_ptr<Window> window);
    /// The window, drawn into by the renderer (nullptr before Open).
    Window* context() const { return window_.get(); }

    /// Runs frames until the window is closed or the game quits; returns the exit code (0).
    int Run();
    /// One frame: events, then (unless paused) a step of the engine, the picture shown, and the
    /// wait for the next frame's time. False once the run should end.
    bool RunFrame();

    /// True while the window is hidden or minimised.
    bool paused() const { return hidden_.paused(); }
    /// Writes the next frame shown to `file` (F12 picks a name in the screenshot folder).
    void RequestScreenshot(std::filesystem::path file) { screenshotFile_ = std::move(file); }
    /// Where F12 writes; by default the folder of the stored settings.
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }
    /// Whether frames wait out the target frame time (tests that drive frames turn it off).
    void SetFramePacing(bool on) { pacing_ = on; }

private:
    void PollEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void Pointer(InputEvent::Kind kind, glm::vec2 windowPoint);
    void SetVisible(bool visible);
    void Close();
    void StepAndShow();
    void WaitForNextFrame();
    void WriteScreenshot();
    glm::vec2 ToReference(glm::vec2 windowPoint) const;

    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    std::unique_ptr<Window> window_;
    bool closed_ = false;
    HiddenPause hidden_;
    bool pacing_ = true;
    long long finger_ = -1;  // the touch that drives the pointer, -1 for none
    std::optional<Clock::time_point> lastStep_;
    Clock::time_point nextFrame_{};
    std::optional<std::filesystem::path> screenshotFile_;
    std::filesystem::path screenshotFolder_;
};

}  // namespace engine::platform
