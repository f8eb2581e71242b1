/*
 * Drives the engine from a window, one RunFrame at a time. SDL events are drained first and turned
 * into input, visibility changes or a close; then the engine steps by the measured time, a
 * requested screenshot is taken, the picture is shown and the thread sleeps until the next frame
 * is due. Mouse and touch share one pointer path, which converts window points to reference units.
 * While hidden_ reports a pause, no step is made and the loop only waits for events. The engine is
 * held by reference and must outlive the host.
 */
#include "engine/platform/desktop/WindowHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/Letterbox.h"

#include <SDL2/SDL.h>

#include <ctime>
#include <thread>

namespace engine::platform {

namespace {

constexpr int DEFAULT_FRAME_RATE = 60;
/// While paused the loop only waits for the window to come back.
constexpr int PAUSED_WAIT_MS = 100;
/// A frame that took longer than this (a debugger stop, a dragged window) counts as this long.
constexpr double LONGEST_STEP_SECONDS = 0.25;

// The name is precise to the second, so two shots within one second get the same file name.
std::string TimestampName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "brochette-%Y%m%d-%H%M%S.png", &local);
    return text;
}

}  // namespace

WindowHost::WindowHost(Engine& engine) : engine_(engine), hidden_(engine) {}

WindowHost::~WindowHost() = default;

bool WindowHost::Open(const WindowOptions& options) { return Open(Window::Open(options)); }

bool WindowHost::Open(std::unique_ptr<Window> window) {
    window_ = std::move(window);
    if (!window_) return false;
    if (!engine_.GetSubsystem<InputSystem>())
        Log::Warning("The window's pointer and keys go nowhere: the engine has no InputSystem");
    // A folder set before Open is kept; the default applies only when none was chosen.
    if (screenshotFolder_.empty()) screenshotFolder_ = engine_.prefs().file().parent_path();
    return true;
}

int WindowHost::Run() {
    while (RunFrame()) {
    }
    return 0;
}

bool WindowHost::RunFrame() {
    if (!window_ || closed_) return false;
    PollEvents();
    // Tested again after the events, so that a close or quit among them does not run one more
    // frame.
    if (closed_ || engine_.quitting()) return false;
    if (hidden_.paused()) {
        SDL_Event event;
        // Sleeps until an event arrives or 100 ms pass, instead of spinning. It takes one event;
        // PollEvents in the next call handles the others, and the event that shows the window
        // again ends the pause.
        if (SDL_WaitEventTimeout(&event, PAUSED_WAIT_MS)) HandleEvent(event);
        return !closed_;
    }
    StepAndShow();
    if (pacing_) WaitForNextFrame();
    return !engine_.quitting();
}

void WindowHost::StepAndShow() {
    const Clock::time_point now = Clock::now();
    // With no earlier step, at the start or after a hidden spell, there is nothing to measure
    // from, so one frame of 1/60 s is assumed.
    const double elapsed = lastStep_ ? std::chrono::duration<double>(now - *lastStep_).count() : 1.0 / DEFAULT_FRAME_RATE;
    lastStep_ = now;
    window_->SetSwapInterval(Application::vSyncCount() > 0 ? 1 : 0);
    // The cap keeps a long stall from reaching the game as one huge step: after 3 s in a debugger
    // the engine steps by 0.25 s.
    engine_.Step(float(std::min(elapsed, LONGEST_STEP_SECONDS)));
    // Must come before Present: once the buffers are swapped, the contents of the back buffer are
    // undefined.
    if (screenshotFile_) WriteScreenshot();
    window_->Present();
}

// Sleeps to a running deadline rather than for a fixed time, so the work done in a frame comes out
// of its own wait and small delays do not add up.
void WindowHost::WaitForNextFrame() {
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DEFAULT_FRAME_RATE;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // At 60 frames per second a frame is about 16.7 ms. With the last deadline at 100 ms and now
    // at 110, the next is 116.7; with now at 130 that has passed, so it becomes 146.7. The first
    // call starts from the clock's zero and normally takes the second way.
    const Clock::time_point now = Clock::now();
    // Behind by more than a frame (a slow frame): start counting afresh instead of rushing.
    nextFrame_ = nextFrame_ + frame < now ? now + frame : nextFrame_ + frame;
    std::this_thread::sleep_until(nextFrame_);
}

void WindowHost::WriteScreenshot() {
    const std::filesystem::path file = *screenshotFile_;
    // Cleared before the attempt, so a failed screenshot is not tried again on every following
    // frame.
    screenshotFile_.reset();
    if (!window_->MakeCurrent()) return;
    // Only the letterboxed game area is read, without the bars around it.
    const PixelImage image = ReadFramebufferPixels(Letterbox::Fit(window_->drawableSize()));
    if (WritePng(image, file)) Log::Info("Screenshot written to " + file.string());
}

// ---- events -----------------------------------------------------------------------------------

void WindowHost::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowHost::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return Close();
        case SDL_WINDOWEVENT: return HandleWindowEvent(e);
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return SetVisible(false);
        case SDL_APP_DIDENTERFOREGROUND: return SetVisible(true);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(e);
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Pointer(InputEvent::Kind::PointerDown, {e.button.x, e.button.y});
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Pointer(InputEvent::Kind::PointerUp, {e.button.x, e.button.y});
            return;
        case SDL_MOUSEMOTION: return Pointer(InputEvent::Kind::PointerMove, {e.motion.x, e.motion.y});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleTouch(e);
        default: return;
    }
}

void WindowHost::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Close();
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: return SetVisible(false);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return SetVisible(true);
        default: return;
    }
}

void WindowHost::HandleKey(const SDL_Event& e) {
    const bool down = e.type == SDL_KEYDOWN;
    // Holding a key makes the system send repeated key-downs; dropping them keeps F11 from
    // flickering and F12 from writing a series.
    if (e.key.repeat) return;
    // F11 and F12 belong to the host: both their press and their release stop here and never reach
    // the InputSystem.
    if (e.key.keysym.sym == SDLK_F11) {
        if (down) window_->SetFullscreen(!window_->fullscreen());
        return;
    }
    if (e.key.keysym.sym == SDLK_F12) {
        if (down) RequestScreenshot(screenshotFolder_ / TimestampName());
        return;
    }
    if (InputSystem* input = engine_.GetSubsystem<InputSystem>()) input->SetKey(SDL_GetKeyName(e.key.keysym.sym), down);
}

void WindowHost::HandleTouch(const SDL_Event& e) {
    // The first finger down drives the pointer until it lifts; other fingers are ignored.
    const long long finger = static_cast<long long>(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = finger;
    if (finger != finger_) return;
    // SDL gives touch positions as fractions of the window, while mouse events use window units.
    // In a 540 x 960 window a touch at (0.5, 0.25) becomes (270, 240), and both then take the same
    // path.
    const glm::vec2 point = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(window_->size());
    if (e.type == SDL_FINGERDOWN) Pointer(InputEvent::Kind::PointerDown, point);
    else if (e.type == SDL_FINGERMOTION) Pointer(InputEvent::Kind::PointerMove, point);
    else {
        Pointer(InputEvent::Kind::PointerUp, point);
        finger_ = -1;
    }
}

glm::vec2 WindowHost::ToReference(glm::vec2 windowPoint) const {
    // Uses the window's size in window units, not drawableSize() in pixels, because the points are
    // in those units.
    return Letterbox::SurfaceToReference(windowPoint, window_->size());
}

void WindowHost::Pointer(InputEvent::Kind kind, glm::vec2 windowPoint) {
    InputSystem* input = engine_.GetSubsystem<InputSystem>();
    if (!input) return;
    const glm::vec2 p = ToReference(windowPoint);
    if (kind == InputEvent::Kind::PointerDown) input->PushPointerDown(p.x, p.y);
    else if (kind == InputEvent::Kind::PointerUp) input->PushPointerUp(p.x, p.y);
    else input->PushPointerMove(p.x, p.y);
}

void WindowHost::SetVisible(bool visible) {
    // Dropping lastStep_ makes the next StepAndShow assume one ordinary frame instead of measuring
    // across the pause.
    if (hidden_.SetVisible(visible) && visible) lastStep_.reset();  // the hidden time is not game time
}

void WindowHost::Close() {
    // SDL can send both a window close and a quit for one click on the close button; the flag
    // makes Engine::Quit run once.
    if (closed_) return;
    closed_ = true;
    engine_.Quit();
}

}  // namespace engine::platform
