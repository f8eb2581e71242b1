// WebHost: runs a game in a web page. The browser calls it once per animation frame (the
// page's main loop); the page's pointer and touch events go to the InputSystem as they come
// (mouse, or the first touch down until it lifts, mapped through the letterbox into screen
// units), keys by the names the desktop window gives them. The canvas
// follows the page's layout. While the page is hidden the game is paused (HiddenPause); the
// stored settings live in the browser's storage (mounted by the page's script, web/pre.js),
// which is brought up to date after every frame that wrote them and when the page hides.
//
//   engine::platform::WebHost host(engine);
//   if (!host.Open()) ...;                   // no canvas: not a page (say, under node)
//   engine.GetSubsystem<engine::Renderer>()->AttachContext(host.context());
//   ... from the page's main loop: host.RunFrame();
#pragma once

#include "engine/input/InputEvent.h"
#include "engine/platform/HiddenPause.h"
#include "engine/platform/web/Canvas.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace engine::platform {

class WebHost {
public:
    explicit WebHost(Engine& engine);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Finds the canvas and listens to the page; false after an error line.
    bool Open(std::string canvasSelector = "#canvas");
    Canvas* context() const { return canvas_.get(); }

    /// One browser frame: unless the page is hidden, a step of the engine by the real time that
    /// passed. False once the game quits.
    bool RunFrame();
    bool paused() const { return hidden_.paused(); }

    /// The page's key name ("ArrowLeft", "a", " ") as the desktop window names keys ("Left",
    /// "A", "Space").
    static std::string KeyName(std::string_view pageKey);

    // The page's events, from the browser's callbacks.
    void Pointer(InputEvent::Kind kind, glm::vec2 cssPoint);
    /// A touch event: `changed` touches with their identifiers and positions.
    void Touch(InputEvent::Kind kind, long long identifier, glm::vec2 cssPoint);
    void Key(std::string_view pageKey, bool down);
    void SetVisible(bool visible);
    void FollowLayout();

private:
    /// Hands the page's events to this host, or (off) to no one.
    void Listen(bool on);
    void FlushStorageIfWritten();

    Engine& engine_;
    HiddenPause hidden_;
    std::unique_ptr<Canvas> canvas_;
    long long finger_ = -1;  // the touch that drives the pointer, -1 for none
    std::optional<double> lastStepMs_;
    int storedWrites_ = 0;
};

}  // namespace engine::platform
