/*
 * Builds awaitable tasks out of timers, coroutine handles, routines and other tasks. Delay and
 * AwaitRoutine create a completion source, hand it to a callback and return its task at once, so
 * the callback decides the outcome later. Forget watches a task that nobody awaits and reports its
 * fault through the shared state.
 */
#include "engine/core/Tasks.h"

#include "engine/core/Component.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"

#include "runtime/TimeSpan.h"

namespace Engine {

Task<void> Delay(int milliseconds, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<void>::FromCanceled();
    }
    if (milliseconds <= 0) {
        return CompletedTask();
    }
    TaskCompletionSource<void> tcs;
    // The timer callback is made before the token registration exists, so both go through this
    // shared slot, filled in below. Whichever fires first undoes the other.
    auto registration = std::make_shared<Subscription>();
    std::uint64_t timer = MainThread::AddTimer(milliseconds / 1000.0, [tcs, registration]() mutable {
        registration->Dispose();
        tcs.TrySetResult();
    });
    if (token.CanBeCanceled()) {
        *registration = token.Register([tcs, timer]() mutable {
            MainThread::CancelTimer(timer);
            tcs.TrySetCanceled();
        });
    }
    return tcs.GetTask();
}

Task<void> Delay(Runtime::TimeSpan delay, CancellationToken token) {
    double ms = delay.TotalMilliseconds();
    // Rounds to the nearest millisecond, so 1.6 becomes 2 and 0.4 becomes 0, which completes at
    // once. The cap is needed because casting a double beyond int's range is undefined.
    int whole = ms >= 2147483647.0 ? 2147483647 : static_cast<int>(ms + 0.5);
    return Delay(whole, std::move(token));
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> h) const { MainThread::PostNextFrame(h); }

namespace Detail {

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) {
        return "unknown exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace Detail

namespace {

void LogFaultOnce(Detail::TaskStateBase& state) {
    if (state.Status() == TaskStatus::Faulted && !state.faultLogged) {
        // The flag lives in the shared state, so several Forget calls on one task still log once.
        state.faultLogged = true;
        Debug::LogException(Detail::DescribeException(state.Error()));
    }
}

} // namespace

void Forget(Detail::TaskStateBase* state) {
    if (!state) {
        return;
    }
    if (state->IsCompleted()) {
        LogFaultOnce(*state);
        return;
    }
    Detail::StatePtr<Detail::TaskStateBase> keep(state);
    state->OnCompleted([keep] { LogFaultOnce(*keep.get()); });
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    // AwaitEach keeps a reference to the list; taking tasks by value puts it in this coroutine's
    // frame, where it outlives every suspension.
    auto all = Detail::AwaitEach(tasks);
    co_await all;
}

Task<void> AwaitRoutine(Component& host, Routine routine) {
    TaskCompletionSource<void> done;
    RoutineScheduler::Start(host, std::move(routine), [done]() mutable { done.TrySetResult(); });
    return done.GetTask();
}

} // namespace Engine
