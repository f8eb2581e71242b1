// Timed sequences: C++20 coroutines started on a component with StartCoroutine.
//
//   engine::Coroutine Player::DelayGameOver() {
//       co_await engine::WaitForSeconds(0.5f);
//       ...
//   }
//
// A sequence runs to its first wait at once when started. A wait begun in a frame counts from
// the end of that frame; the sequence resumes on the first later frame, after the per-frame
// steps, at which its wait has elapsed. Sequences end with their component, and stop when the
// component's object is deactivated.
#pragma once

#include "engine/core/CoroutineSupport.h"

#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
};

class Coroutine {
public:
    struct promise_type {
        WaitRequest wait;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace internal {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};
}  // namespace internal

/// Waits the given seconds of scaled game time.
inline internal::WaitAwaiter WaitForSeconds(double seconds) { return {{WaitKind::ScaledSeconds, seconds}}; }
/// Waits the given seconds of real time, whatever the time scale.
inline internal::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {{WaitKind::RealSeconds, seconds}}; }
/// Waits until the next frame.
inline internal::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0}}; }

}  // namespace engine
