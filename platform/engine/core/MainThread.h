#pragma once
// The main thread's work queue. Task continuations are posted here and run in the
// frame's task phase (after Update and the routines), never inside the call that
// completed the task, so completing a task from a callback never re-enters its awaiter.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine {

class MainThread {
public:
    // Main thread only.
    static void Post(std::coroutine_handle<> continuation);
    static void Post(std::function<void()> work);
    // From any thread (a worker handing a result back); picked up by the next RunPending.
    static void PostFromAnyThread(std::function<void()> work);
    // Work for the next frame's task phase, not this one's.
    static void PostNextFrame(std::coroutine_handle<> continuation);

    // The frame's task phase: fires due timers, then runs queued work until the queue is
    // empty (work queued meanwhile runs too; a runaway chain is cut off after a bound and
    // finishes next frame).
    static void RunPending();
    static std::size_t PendingCount();
    static bool IsRunningPending();

    // Calls `work` from the task phase once real time (Time::RealtimeSinceStartup) reaches
    // `seconds` from now. Returns an id for CancelTimer.
    static std::uint64_t AddTimer(double seconds, std::function<void()> work);
    static void CancelTimer(std::uint64_t id);
};

} // namespace Engine
