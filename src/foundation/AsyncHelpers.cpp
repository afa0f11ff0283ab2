/*
 * Reports the outcome of tasks nobody awaits, and turns a polled condition into a task by letting
 * a routine complete it.
 */
#include "foundation/AsyncHelpers.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Tasks.h"

namespace Talvorin {
namespace {

// Both parameters are taken by value, because the routine outlives the call that starts it.
Engine::Routine CheckEachFrame(Engine::TaskCompletionSource<bool> done, std::function<bool()> predicate) {
    while (!predicate()) {
        co_await Engine::NextFrame{};
    }
    done.TrySetResult(true);
}

} // namespace

void AsyncHelpers::WrapErrors(const Engine::Task<void>& task) {
    // The callback holds its own copy of the task, so the outcome can still be read once the
    // caller's is gone. Success logs nothing.
    task.OnCompleted([task] {
        if (task.IsFaulted()) {
            Engine::Debug::LogException(Engine::Detail::DescribeException(task.Exception()));
        } else if (task.IsCanceled()) {
            Engine::Debug::LogException("The operation was canceled.");
        }
    });
}

Engine::Task<bool> AsyncHelpers::WaitUntil(Engine::Component& host, std::function<bool()> predicate) {
    Engine::TaskCompletionSource<bool> done;
    host.StartRoutine(CheckEachFrame(done, std::move(predicate)));
    return done.GetTask();
}

} // namespace Talvorin
