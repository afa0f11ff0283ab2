#pragma once
// Task helpers: delays, combinators, fire-and-forget and single-flight sharing.

#include "engine/core/CancellationToken.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime {
class TimeSpan;
}

namespace Engine {

// Completes after `milliseconds` of real time (Time::RealtimeSinceStartup, so a fake
// clock drives it); cancelled when the token is. 0 or less completes at once.
// Real time on purpose: a paused game (time scale 0) must not stall waits such as
// back-off and reconnect pauses.
Task<void> Delay(int milliseconds, CancellationToken token = {});
Task<void> Delay(Runtime::TimeSpan delay, CancellationToken token = {});

// Resumes the awaiter in the next frame's task phase: "check once a frame" loops.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter Yield() { return {}; }

// Logs the task's fault (exactly once, as an exception entry) if it faults; a
// cancellation or a success is silent.
void Forget(Detail::TaskStateBase* state);
template <class T>
void Forget(const Task<T>& task) {
    Forget(task.State());
}

namespace Detail {
std::string DescribeException(const std::exception_ptr& error);
}

// Completes when every task has; faults with the first fault (in list order) once all
// are done, else cancels if any was cancelled.
Task<void> WhenAll(std::vector<Task<void>> tasks);

namespace Detail {
// Awaits every task in order; then rethrows the first fault (in list order), else
// cancels if any was cancelled.
template <class T>
Task<void> AwaitEach(std::vector<Task<T>>& tasks) {
    std::exception_ptr firstError;
    bool canceled = false;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (const OperationCanceledException&) {
            canceled = true;
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    if (canceled) {
        throw OperationCanceledException();
    }
}
} // namespace Detail

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    // Named: g++ 12 destroys a temporary inside co_await twice.
    auto all = Detail::AwaitEach(tasks);
    co_await all;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) {
        results.push_back(t.GetResult());
    }
    co_return results;
}

// Completes with the first of the tasks to complete (whatever its outcome); the
// others go on. An empty list never completes.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
    TaskCompletionSource<Task<T>> first;
    for (auto& t : tasks) {
        if (t.IsCompleted()) {
            first.TrySetResult(t);
            break;
        }
    }
    if (!first.IsCompleted()) {
        for (auto& t : tasks) {
            t.OnCompleted([first, t]() mutable { first.TrySetResult(t); });
        }
    }
    return first.GetTask();
}

// Runs a routine on `host` and completes when it finishes. If the routine is stopped
// (its host deactivated or destroyed) the task never completes, like the routine.
Task<void> AwaitRoutine(Component& host, Routine routine);

// Shares one running operation among concurrent callers: while a started task runs,
// Run hands out that same task; once it completes, the next Run starts a new one.
template <class T>
class SingleFlight {
public:
    template <class Start>
    Task<T> Run(Start&& start) {
        if (!IsRunning()) {
            mCurrent = start();
        }
        return mCurrent;
    }
    bool IsRunning() const { return mCurrent.IsValid() && !mCurrent.IsCompleted(); }
    const Task<T>& Current() const { return mCurrent; }
    void Reset() { mCurrent = Task<T>(); }

private:
    Task<T> mCurrent;
};

} // namespace Engine
