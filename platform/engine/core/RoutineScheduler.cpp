/*
 * Runs coroutines that belong to components, stepping them in a normal phase and an end-of-frame
 * phase. Start runs the body at once up to its first wait; SuspendRoutine records what it waits
 * for, and RunPhase resumes it through Resume when that is met. A routine that ends, faults or is
 * stopped goes through Finish, which destroys the coroutine but only marks its state done. The
 * state is deleted when the outermost RunPhase ends, or by Reset, so loops over the list can meet
 * finished entries.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct SchedulerState {
    std::vector<Detail::RoutineState*> list;
    std::uint64_t nextId = 1;
    int iterating = 0;
    bool inEndOfFrame = false;
    bool anyEndOfFrame = false;
    bool dirty = false;
};

SchedulerState& S() {
    // Never destroyed: objects may still be alive at exit, and nothing may run on them then.
    static SchedulerState* state = new SchedulerState();
    return *state;
}

} // namespace

// Ends a routine that is not running: its frames go, its owner forgets it.
void RoutineScheduler::Finish(Detail::RoutineState* state) {
    if (state->done) {
        return;
    }
    state->done = true;
    bool completed = !state->stopped && !state->faulted;
    if (state->root) {
        state->root.destroy();
        state->root = {};
    }
    if (state->owner) {
        std::erase(state->owner->mRoutines, state);
    }
    S().dirty = true;
    // Called last, when the owner has already dropped the routine, so the callback can start or
    // stop others. A stopped or faulted routine gets no callback.
    if (completed && state->onFinished) {
        auto callback = std::move(state->onFinished);
        callback();
    }
}

// Steps the coroutine to its next wait or its end. While running is set, a Stop from inside the
// body only marks the state, because a frame that is executing can't be destroyed; the check after
// resume then finishes it.
void RoutineScheduler::Resume(Detail::RoutineState* state, std::coroutine_handle<> h) {
    state->kind = Detail::WaitKind::None;
    state->running = true;
    h.resume();
    state->running = false;
    if (state->stopped || state->faulted || state->root.done()) {
        Finish(state);
    }
}

namespace Detail {

// leaf is the innermost waiting coroutine, which may be a child of root, so the next step resumes
// there. What pollArg points to must live as long as the wait, since only the pointer is stored.
void SuspendRoutine(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                    bool (*poll)(const void*), const void* pollArg) {
    state->leaf = leaf;
    state->kind = kind;
    state->frame = Time::FrameCount();
    state->poll = poll;
    state->pollArg = pollArg;
    switch (kind) {
    case WaitKind::ScaledTime: state->until = Time::ScaledTimeAsDouble() + seconds; break;
    case WaitKind::RealTime: state->until = Time::RealtimeSinceStartupAsDouble() + seconds; break;
    case WaitKind::EndOfFrame:
        state->setInEndOfFrame = S().inEndOfFrame;
        S().anyEndOfFrame = true;
        break;
    default: break;
    }
}

void OnRoutineFault(RoutineState* state) { state->faulted = true; }

} // namespace Detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A finished child passes control straight to its waiting parent. After a fault the parent is
    // not resumed: control goes back to Resume, which ends the whole routine.
    if (p.continuation && !(p.state && p.state->faulted)) {
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Debug::LogException(Detail::DescribeException(std::current_exception()));
    if (state) {
        Detail::OnRoutineFault(state);
    }
}

// Starts the child at once, within the same step; FinalAwaiter later uses the stored parent to
// return to it.
std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    child.promise().continuation = parent;
    return child;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::function<void()> onFinished) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroyPending()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive!");
        h.destroy();
        return {};
    }
    auto* state = new Detail::RoutineState();
    state->owner = &owner;
    state->id = S().nextId++;
    state->root = h;
    state->onFinished = std::move(onFinished);
    h.promise().state = state;
    owner.mRoutines.push_back(state);
    S().list.push_back(state);
    RoutineHandle handle{state->id};
    // The body runs to its first wait here, so it may have ended, with onFinished called, before
    // the caller gets the handle.
    Resume(state, h);
    return handle;
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    for (auto* state : owner.mRoutines) {
        if (state->id == handle.id) {
            state->stopped = true;
            if (!state->running) {
                Finish(state);
            }
            // Finish may have erased from mRoutines, so the loop can't go on.
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.mRoutines.empty()) {
        return;
    }
    // A copy, since Finish erases from mRoutines.
    auto states = owner.mRoutines;
    for (auto* state : states) {
        state->stopped = true;
        if (!state->running) {
            Finish(state);
        }
    }
}

bool RoutineScheduler::IsRunning(const Component& owner, RoutineHandle handle) {
    for (auto* state : owner.mRoutines) {
        if (state->id == handle.id && !state->done && !state->stopped) {
            return true;
        }
    }
    return false;
}

void RoutineScheduler::RunPhase(bool endOfFrame) {
    auto& s = S();
    if (endOfFrame && !s.anyEndOfFrame) {
        return;
    }
    if (endOfFrame) {
        s.anyEndOfFrame = false; // set again by routines that wait for it from here on
    }
    s.inEndOfFrame = endOfFrame;
    ++s.iterating;
    const int frame = Time::FrameCount();
    const double scaled = Time::ScaledTimeAsDouble();
    double real = -1.0;
    // Routines started during the pass are appended past n and wait for a later pass. Indexing
    // stays valid when such an append reallocates the list.
    const std::size_t n = s.list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Detail::RoutineState* st = s.list[i];
        if (st->done || st->running) {
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            // A wait set in frame 10's normal phase ends in frame 10's end-of-frame phase; one set
            // during that end-of-frame phase has setInEndOfFrame and ends in frame 11.
            ready = st->kind == Detail::WaitKind::EndOfFrame &&
                    (st->frame < frame || (st->frame == frame && !st->setInEndOfFrame));
            if (!ready && st->kind == Detail::WaitKind::EndOfFrame) {
                s.anyEndOfFrame = true;
            }
        } else if (st->frame < frame) {
            // A wait set in this frame is not checked until a later one, so even a wait of 0
            // seconds costs a frame.
            switch (st->kind) {
            case Detail::WaitKind::NextFrame: ready = true; break;
            // A small tolerance: frame times are sums of fractions of a second.
            case Detail::WaitKind::ScaledTime: ready = scaled + 1e-7 >= st->until; break;
            case Detail::WaitKind::RealTime:
                if (real < 0.0) {
                    real = Time::RealtimeSinceStartupAsDouble();
                }
                ready = real + 1e-7 >= st->until;
                break;
            case Detail::WaitKind::Poll: ready = st->poll(st->pollArg); break;
            default: break;
            }
        }
        if (ready) {
            Resume(st, st->leaf);
        }
    }
    --s.iterating;
    s.inEndOfFrame = false;
    if (s.iterating == 0 && s.dirty) {
        std::vector<Detail::RoutineState*> keep;
        keep.reserve(s.list.size());
        for (auto* st : s.list) {
            if (st->done) {
                delete st;
            } else {
                keep.push_back(st);
            }
        }
        s.list.swap(keep);
        s.dirty = false;
    }
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (auto* st : S().list) {
        n += st->done ? 0 : 1;
    }
    return n;
}

// Marks routines as stopped first, so no onFinished is called. nextId keeps counting, so an old
// handle can't match a routine started later.
void RoutineScheduler::Reset() {
    auto& s = S();
    for (auto* st : s.list) {
        if (!st->done) {
            st->stopped = true;
            Finish(st);
        }
    }
    for (auto* st : s.list) {
        delete st;
    }
    s.list.clear();
    s.anyEndOfFrame = false;
    s.dirty = false;
    s.iterating = 0;
}

} // namespace Engine
