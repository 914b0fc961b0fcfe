#pragma once
// Timed routines that run across frames, as C++20 coroutines:
//   Routine Blink() { co_await WaitForSeconds(0.5f); co_await NextFrame(); co_await WaitUntil(pred); }
// A routine is started through its owning component (Component::StartRoutine), runs at once up to its
// first wait, and is resumed by the engine once per frame when its wait is over. Awaiting another
// Routine runs that one to its end first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

class Routine;

namespace routine_detail {

struct WaitNone {};
struct WaitFrame {
    int64_t frame; // resume once the frame counter has reached this
};
// Time and predicate waits never end in the frame that started them.
struct WaitTime {
    double until;
    bool unscaled;
    int64_t startFrame;
};
struct WaitPredicate {
    std::function<bool()> ready;
    int64_t startFrame;
};
struct WaitChild {
    std::coroutine_handle<> child;
};
using Wait = std::variant<WaitNone, WaitFrame, WaitTime, WaitPredicate, WaitChild>;

// The clock routines are measured against: the current engine's (a still clock without one).
struct Clock {
    int64_t frame = 0;
    double time = 0;
    double unscaledTime = 0;
};
const Clock& CurrentClock();

} // namespace routine_detail

class Routine {
public:
    struct promise_type {
        routine_detail::Wait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Resumes when the current wait is over; returns true once the routine has finished.
    // An exception escaping the routine is logged and ends it.
    bool Step();
    // Runs up to the first wait.
    void Begin();

    // Awaiting a routine from inside another one.
    bool await_ready() const noexcept { return false; }
    template <class P> bool await_suspend(std::coroutine_handle<P> parent) {
        Begin();
        if (Done()) {
            return false;
        }
        parent.promise().wait = routine_detail::WaitChild{handle_};
        return true;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

template <class W> struct WaitAwaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
inline auto NextFrame() {
    return WaitAwaiter<routine_detail::WaitFrame>{{routine_detail::CurrentClock().frame + 1}};
}
// Resumes once this many seconds of scene time (scaled) have passed; never in the same frame.
inline auto WaitForSeconds(double seconds) {
    const auto& c = routine_detail::CurrentClock();
    return WaitAwaiter<routine_detail::WaitTime>{{c.time + seconds, false, c.frame}};
}
inline auto WaitForSecondsRealtime(double seconds) {
    const auto& c = routine_detail::CurrentClock();
    return WaitAwaiter<routine_detail::WaitTime>{{c.unscaledTime + seconds, true, c.frame}};
}
// Checked once per frame, from the next frame on.
inline auto WaitUntil(std::function<bool()> ready) {
    return WaitAwaiter<routine_detail::WaitPredicate>{
        {std::move(ready), routine_detail::CurrentClock().frame}};
}
inline auto WaitWhile(std::function<bool()> busy) {
    return WaitUntil([busy = std::move(busy)] { return !busy(); });
}

} // namespace engine
