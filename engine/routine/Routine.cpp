/*
 * Advances suspended coroutines, each handle by at most one resume per step. Routine::Step tests
 * the wait kept in the promise against the current engine's clock and, once it is over, clears it
 * and resumes the body, which stores its next wait before suspending again. A wait on a child
 * steps that child through the same code, so stepping the outermost routine drives the whole
 * chain.
 */
#include "engine/routine/Routine.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <string>

namespace engine {

namespace routine_detail {
namespace {
const Clock kStill{};
} // namespace
const Clock& CurrentClock() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->routineClock() : kStill;
}
} // namespace routine_detail

namespace {

using routine_detail::Wait;

// The exchange empties the promise's slot before the rethrow, so an exception is logged once only.
void ReportError(std::exception_ptr& error) {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(std::exchange(error, nullptr));
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown error");
    }
}

template <class P> bool StepHandle(std::coroutine_handle<P> h);

// Child handles come from Routine::await_suspend, so the erased address belongs to a
// Routine::promise_type frame and can be turned back into one.
bool StepErased(std::coroutine_handle<> h) {
    return StepHandle(std::coroutine_handle<Routine::promise_type>::from_address(h.address()));
}

// True when the wait is over this frame.
bool WaitOver(Wait& wait) {
    const auto& clock = routine_detail::CurrentClock();
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, routine_detail::WaitNone>) {
                return true;
            } else if constexpr (std::is_same_v<W, routine_detail::WaitFrame>) {
                return clock.frame >= w.frame;
            } else if constexpr (std::is_same_v<W, routine_detail::WaitTime>) {
                return clock.frame > w.startFrame &&
                       (w.unscaled ? clock.unscaledTime : clock.time) >= w.until;
            } else if constexpr (std::is_same_v<W, routine_detail::WaitPredicate>) {
                return clock.frame > w.startFrame && (!w.ready || w.ready());
            } else {
                return StepErased(w.child);
            }
        },
        wait);
}

template <class P> bool StepHandle(std::coroutine_handle<P> h) {
    if (!h || h.done()) {
        return true;
    }
    auto& promise = h.promise();
    if (!WaitOver(promise.wait)) {
        return false;
    }
    // Must come before resume, because the body stores its next wait while it runs.
    promise.wait = routine_detail::WaitNone{};
    h.resume();
    // A child that threw still counts as done, so its parent carries on without seeing the
    // exception.
    ReportError(promise.error);
    return h.done();
}

} // namespace

void Routine::Begin() {
    if (handle_ && !handle_.done()) {
        handle_.resume();
        ReportError(handle_.promise().error);
    }
}

bool Routine::Step() {
    return StepHandle(handle_);
}

} // namespace engine
