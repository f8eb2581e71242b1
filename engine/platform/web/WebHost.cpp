/*
 * Connects the browser's callbacks to the engine: input events are translated and passed on as
 * they arrive, while time advances only in RunFrame. Each callback gets the host back from its
 * userData pointer, which ties the registrations to the host's lifetime. Open must succeed before
 * frames run, and the destructor takes the callbacks off again. Two members carry state between
 * frames: the time of the last step, and the count of settings writes already flushed to the
 * page's storage.
 */
#include "engine/platform/web/WebHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Letterbox.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>

namespace engine::platform {

namespace {

/// A frame that took longer than this (a debugger stop, a throttled tab) counts as this long.
constexpr double LONGEST_STEP_SECONDS = 0.25;
// Used when there is no earlier step to measure from: on the first frame and on the first one
// after the page was hidden.
constexpr double FIRST_STEP_SECONDS = 1.0 / 60.0;

// clang-format off
/// Writes the browser's copy of the data folder out to its storage (web/pre.js); a no-op on a
/// page without it.
EM_JS(void, FlushPageStorage, (), {
    if (Module.brochetteFlushStorage) Module.brochetteFlushStorage();
});
// clang-format on

WebHost& HostOf(void* userData) { return *static_cast<WebHost*>(userData); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    // Presses and releases count for the main button only. Moves pass whatever the button field
    // holds, since no button causes them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const InputEvent::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Kind::PointerDown
                                  : type == EMSCRIPTEN_EVENT_MOUSEUP ? InputEvent::Kind::PointerUp
                                                                     : InputEvent::Kind::PointerMove;
    HostOf(userData).Pointer(kind, {float(e->targetX), float(e->targetY)});
    return EM_TRUE;
}

// A cancelled touch takes the last branch and counts as a lift, so the pointer does not stay down
// when the browser takes the touch away.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    const InputEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Kind::PointerDown
                                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Kind::PointerMove
                                                                       : InputEvent::Kind::PointerUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did nothing in this event; with two held and one
        // moving, only the moving one is passed on.
        if (t.isChanged) HostOf(userData).Touch(kind, t.identifier, {float(t.targetX), float(t.targetY)});
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    // A held key makes the browser send keydown again and again; only the first one gets through.
    if (e->repeat) return EM_FALSE;
    HostOf(userData).Key(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE;  // the page keeps its own keys (reload, fullscreen)
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    HostOf(userData).SetVisible(!e->hidden);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    HostOf(userData).FollowLayout();
    return EM_FALSE;
}

}  // namespace

WebHost::WebHost(Engine& engine) : engine_(engine), hidden_(engine) {}

// The callbacks hold a raw pointer to this host, so they must go before it does. Without a canvas
// nothing was registered.
WebHost::~WebHost() {
    if (canvas_) Listen(false);
}

bool WebHost::Open(std::string canvasSelector) {
    canvas_ = Canvas::Open(std::move(canvasSelector));
    if (!canvas_) return false;
    if (!engine_.GetSubsystem<InputSystem>())
        Log::Warning("The page's pointer and keys go nowhere: the engine has no InputSystem");
    // Takes the present count as the starting point, so that only writes made from here on cause a
    // flush.
    storedWrites_ = engine_.prefs().writes();
    Listen(true);
    return true;
}

// Registers and unregisters through the same calls, because a null callback removes the one set
// before. Mouse and touch are bound to the canvas, which makes their target positions relative to
// it; keys are bound to the window, as a canvas does not take keyboard focus by default.
void WebHost::Listen(bool on) {
    const char* target = canvas_->selector().c_str();
    void* host = on ? this : nullptr;
    const auto mouse = on ? OnMouse : nullptr;
    const auto touch = on ? OnTouch : nullptr;
    const auto key = on ? OnKey : nullptr;
    emscripten_set_mousedown_callback(target, host, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(target, host, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(target, host, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(target, host, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, host, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, host, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, host, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, key);
    emscripten_set_visibilitychange_callback(host, EM_TRUE, on ? OnVisibility : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, on ? OnResize : nullptr);
}

bool WebHost::RunFrame() {
    if (!canvas_ || engine_.quitting()) return false;
    // True keeps the page's loop calling while paused, so that the game can go on when the page
    // shows again.
    if (hidden_.paused()) return true;
    const double now = emscripten_get_now();
    const double elapsed = lastStepMs_ ? (now - *lastStepMs_) / 1000.0 : FIRST_STEP_SECONDS;
    lastStepMs_ = now;
    canvas_->FollowLayout();
    // After a stall of 3 seconds the game moves on by 0.25 seconds, and a clock that ran backwards
    // gives 0.
    engine_.Step(float(std::clamp(elapsed, 0.0, LONGEST_STEP_SECONDS)));
    FlushStorageIfWritten();
    // Asked again because the step itself may have ended the game.
    return !engine_.quitting();
}

void WebHost::FlushStorageIfWritten() {
    // Compares counts, so several writes in one frame cost a single flush and a frame without
    // writes costs none.
    if (engine_.prefs().writes() == storedWrites_) return;
    storedWrites_ = engine_.prefs().writes();
    FlushPageStorage();
}

void WebHost::SetVisible(bool visible) {
    if (!hidden_.SetVisible(visible)) return;
    if (visible) {
        lastStepMs_.reset();  // the hidden time is not game time
    } else {
        // Flushes whether or not the count has changed, and records the count so that the next
        // frame does not flush the same writes again.
        storedWrites_ = engine_.prefs().writes();
        FlushPageStorage();  // the page may be closed now; the analytics outbox goes out too
    }
}

void WebHost::FollowLayout() {
    if (canvas_) canvas_->FollowLayout();
}

// Shift makes no difference to letters: "a" and "A" both give "A". Names without a rule, such as
// "Escape", pass unchanged, as do characters that take more than one byte in UTF-8.
std::string WebHost::KeyName(std::string_view pageKey) {
    if (pageKey.substr(0, 5) == "Arrow") return std::string(pageKey.substr(5));
    if (pageKey == " ") return "Space";
    if (pageKey == "Enter") return "Return";
    if (pageKey.size() == 1) return std::string(1, char(std::toupper(static_cast<unsigned char>(pageKey[0]))));
    return std::string(pageKey);
}

void WebHost::Key(std::string_view pageKey, bool down) {
    if (InputSystem* input = engine_.GetSubsystem<InputSystem>()) input->SetKey(KeyName(pageKey), down);
}

// With finger 0 down, a second finger 1 is ignored. When 0 lifts, finger_ returns to -1, yet 1
// stays ignored until some touch goes down anew, because only PointerDown can claim the pointer.
void WebHost::Touch(InputEvent::Kind kind, long long identifier, glm::vec2 cssPoint) {
    // The first touch down drives the pointer until it lifts; other touches are ignored.
    if (kind == InputEvent::Kind::PointerDown && finger_ < 0) finger_ = identifier;
    if (identifier != finger_) return;
    Pointer(kind, cssPoint);
    if (kind == InputEvent::Kind::PointerUp) finger_ = -1;
}

void WebHost::Pointer(InputEvent::Kind kind, glm::vec2 cssPoint) {
    InputSystem* input = engine_.GetSubsystem<InputSystem>();
    if (!input || !canvas_) return;
    // Events give CSS pixels, so the surface size must be the CSS size too; drawableSize would put
    // the point off on screens with a higher pixel ratio.
    const glm::vec2 p = Letterbox::SurfaceToReference(cssPoint, canvas_->cssSize());
    if (kind == InputEvent::Kind::PointerDown) input->PushPointerDown(p.x, p.y);
    else if (kind == InputEvent::Kind::PointerUp) input->PushPointerUp(p.x, p.y);
    else input->PushPointerMove(p.x, p.y);
}

}  // namespace engine::platform
