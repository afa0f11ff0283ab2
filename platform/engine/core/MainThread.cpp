/*
 * Funnels work from several sources into one queue that RunPending drains. Each pass appends the
 * next-frame handles behind what is already queued, then work from other threads, then due timers,
 * and after that runs the queue in rounds. Only the foreign list has a mutex; the other containers
 * rely on being touched from the main thread alone.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

struct Work {
    // A work item carries either a handle or a function, and RunWork looks at the handle first.
    std::coroutine_handle<> handle;
    std::function<void()> fn;
};

struct Timer {
    std::uint64_t id;
    std::function<void()> fn;
};

struct QueueState {
    std::vector<Work> queue;
    std::vector<Work> running;
    std::vector<std::coroutine_handle<>> nextFrame;
    std::vector<std::coroutine_handle<>> nextFrameTaken;
    std::mutex foreignMutex;
    std::vector<std::function<void()>> foreign;
    std::atomic<bool> hasForeign{false};
    // Sorted by due time, so the first entry is the next to fire; equal times keep the order in
    // which they were added.
    std::multimap<double, Timer> timers;
    // Multimap iterators stay valid while other entries come and go, which lets a timer be
    // cancelled by id without a search.
    std::unordered_map<std::uint64_t, std::multimap<double, Timer>::iterator> timerIndex;
    std::uint64_t nextTimerId = 1;
    bool runningPending = false;
};

QueueState& S() {
    // Never destroyed: objects may still be alive at exit, and nothing may run on them then.
    static QueueState* state = new QueueState();
    return *state;
}

void RunWork(Work& w) {
    if (w.handle) {
        w.handle.resume();
        return;
    }
    try {
        w.fn();
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
    } catch (...) {
        Debug::LogException("unknown exception in main-thread work");
    }
}

} // namespace

void MainThread::Post(std::coroutine_handle<> continuation) { S().queue.push_back({continuation, {}}); }

void MainThread::Post(std::function<void()> work) {
    if (work) {
        S().queue.push_back({{}, std::move(work)});
    }
}

void MainThread::PostFromAnyThread(std::function<void()> work) {
    auto& s = S();
    std::lock_guard lock(s.foreignMutex);
    s.foreign.push_back(std::move(work));
    s.hasForeign.store(true, std::memory_order_release);
}

void MainThread::PostNextFrame(std::coroutine_handle<> continuation) { S().nextFrame.push_back(continuation); }

void MainThread::RunPending() {
    auto& s = S();
    if (s.runningPending) {
        return; // never re-entered from inside a continuation
    }
    s.runningPending = true;
    // What waited for "the next frame" before this pass runs in it; what asks during it waits.
    s.nextFrameTaken.swap(s.nextFrame);
    for (auto h : s.nextFrameTaken) {
        s.queue.push_back({h, {}});
    }
    s.nextFrameTaken.clear();
    // Testing the flag first spares the lock when no other thread has posted. A post that arrives
    // just after the test waits for the next pass.
    if (s.hasForeign.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> foreign;
        {
            std::lock_guard lock(s.foreignMutex);
            foreign.swap(s.foreign);
            // Cleared under the lock that posting also takes, so no post can slip in between the
            // swap and the clear and go unnoticed.
            s.hasForeign.store(false, std::memory_order_relaxed);
        }
        for (auto& f : foreign) {
            s.queue.push_back({{}, std::move(f)});
        }
    }
    if (!s.timers.empty()) {
        const double now = Time::RealtimeSinceStartupAsDouble();
        // The small margin absorbs rounding: a timer due at 2.0 fires when the clock reads
        // 1.9999999995.
        while (!s.timers.empty() && s.timers.begin()->first <= now + 1e-9) {
            auto it = s.timers.begin();
            Timer t = std::move(it->second);
            // Once the id is gone, CancelTimer can no longer stop this work, even though it has
            // yet to run.
            s.timerIndex.erase(t.id);
            s.timers.erase(it);
            s.queue.push_back({{}, std::move(t.fn)});
        }
    }
    // A chain of continuations that keeps queueing more is cut off here and goes on next frame.
    constexpr int kMaxRounds = 1000;
    for (int round = 0; round < kMaxRounds && !s.queue.empty(); ++round) {
        // Work posted during a round goes into the other vector, so the loop below never sees its
        // own vector grow; the new work runs in the next round.
        s.running.swap(s.queue);
        for (auto& w : s.running) {
            RunWork(w);
        }
        s.running.clear();
    }
    s.runningPending = false;
}

std::size_t MainThread::PendingCount() { return S().queue.size() + S().nextFrame.size(); }

bool MainThread::IsRunningPending() { return S().runningPending; }

std::uint64_t MainThread::AddTimer(double seconds, std::function<void()> work) {
    auto& s = S();
    std::uint64_t id = s.nextTimerId++;
    // A zero or negative delay is due at once but still waits for a RunPending call that starts
    // later, because the rounds do not look at timers again.
    double due = Time::RealtimeSinceStartupAsDouble() + seconds;
    auto it = s.timers.emplace(due, Timer{id, std::move(work)});
    s.timerIndex.emplace(id, it);
    return id;
}

void MainThread::CancelTimer(std::uint64_t id) {
    auto& s = S();
    auto it = s.timerIndex.find(id);
    if (it != s.timerIndex.end()) {
        s.timers.erase(it->second);
        s.timerIndex.erase(it);
    }
}

namespace Detail {

// Must not be called from work that RunPending is executing, since it clears the vector being
// looped over. The timer id counter keeps counting, so an id from before the reset cannot cancel a
// newer timer.
void ResetMainThread() {
    auto& s = S();
    s.queue.clear();
    s.running.clear();
    s.nextFrame.clear();
    s.nextFrameTaken.clear();
    {
        std::lock_guard lock(s.foreignMutex);
        s.foreign.clear();
        s.hasForeign = false;
    }
    s.timers.clear();
    s.timerIndex.clear();
    s.runningPending = false;
}

} // namespace Detail

} // namespace Engine
