// The one place that names the coroutine library types, for every standard library the game is
// built with. libstdc++ and libc++ 14 have <coroutine>. The web build's libc++ 13 has them only
// in <experimental/coroutine>, and clang 14 reports every coroutine that uses those as deprecated
// (an error under -Werror); so for that library the few types the compiler asks for are declared
// here, in std where clang 14 looks first, on clang's own coroutine builtins.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <memory>

namespace std {

template <class Result, class... Args>
struct coroutine_traits {
    using promise_type = typename Result::promise_type;
};

/// A coroutine frame whose promise is known; the engine never erases the promise type.
template <class Promise>
class coroutine_handle {
public:
    constexpr coroutine_handle() noexcept = default;

    /// The compiler hands a suspended coroutine to its awaiter through this.
    static coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle.frame_ = frame;
        return handle;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        return from_address(__builtin_coro_promise(std::addressof(promise), alignof(Promise), true));
    }

    void* address() const noexcept { return frame_; }
    explicit operator bool() const noexcept { return frame_ != nullptr; }
    friend bool operator==(coroutine_handle a, coroutine_handle b) noexcept { return a.frame_ == b.frame_; }
    bool done() const noexcept { return __builtin_coro_done(frame_); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }

private:
    void* frame_ = nullptr;
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    template <class Promise>
    constexpr void await_suspend(coroutine_handle<Promise>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif

namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
