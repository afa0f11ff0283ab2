/*
 * Completes task states and posts their waiters to the MainThread queue instead of calling them in
 * place, so setting a result doesn't run an awaiter's code inside that call. Live states and
 * coroutine frames each sit in a linked list threaded through the objects themselves, which lets
 * DestroySuspendedTasks reach them without owning them. Nothing here locks, so states and lists
 * must be used from one thread.
 */
#include "engine/core/Task.h"

#include "engine/core/MainThread.h"

#include <vector>

namespace Engine {
namespace Detail {

// The heads are function-local statics, so a task made during static initialisation finds them
// ready.
struct TaskRegistry {
    static TaskStateBase*& States() {
        static TaskStateBase* head = nullptr;
        return head;
    }
    static TaskFrameLink*& Frames() {
        static TaskFrameLink* head = nullptr;
        return head;
    }
    static TaskStateBase* Next(TaskStateBase& s) { return s.mNext; }
    static void ClearContinuations(TaskStateBase& s) {
        s.mFirst = {};
        s.mMore.clear();
        s.mCallbacks.clear();
    }
};

TaskStateBase::TaskStateBase() {
    auto& head = TaskRegistry::States();
    mNext = head;
    if (head) {
        head->mPrev = this;
    }
    head = this;
}

TaskStateBase::~TaskStateBase() {
    auto& head = TaskRegistry::States();
    if (mPrev) {
        mPrev->mNext = mNext;
    } else if (head == this) {
        head = mNext;
    }
    if (mNext) {
        mNext->mPrev = mPrev;
    }
}

// The first waiter is kept outside the vector, so a single await needs no allocation there. On a
// completed state Finish has already run, so the waiter is posted directly.
void TaskStateBase::OnCompleted(std::coroutine_handle<> continuation) {
    if (IsCompleted()) {
        MainThread::Post(continuation);
    } else if (!mFirst) {
        mFirst = continuation;
    } else {
        mMore.push_back(continuation);
    }
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
    if (IsCompleted()) {
        MainThread::Post(std::move(callback));
    } else {
        mCallbacks.push_back(std::move(callback));
    }
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    if (!BeginComplete()) {
        return false;
    }
    mError = std::move(error);
    Finish(TaskStatus::Faulted);
    return true;
}

bool TaskStateBase::TrySetCanceled() {
    if (!BeginComplete()) {
        return false;
    }
    Finish(TaskStatus::Canceled);
    return true;
}

void TaskStateBase::ThrowIfNotSucceeded() const {
    switch (mStatus) {
    case TaskStatus::RanToCompletion: return;
    case TaskStatus::Faulted: std::rethrow_exception(mError);
    case TaskStatus::Canceled: throw OperationCanceledException();
    case TaskStatus::Running: break;
    }
    throw std::logic_error("the task has not completed");
}

// Waiting coroutines are posted before callbacks, even when a callback was added earlier.
void TaskStateBase::Finish(TaskStatus status) {
    mStatus = status;
    if (mFirst) {
        MainThread::Post(std::exchange(mFirst, {}));
    }
    for (auto h : mMore) {
        MainThread::Post(h);
    }
    mMore.clear();
    for (auto& cb : mCallbacks) {
        MainThread::Post(std::move(cb));
    }
    mCallbacks.clear();
}

void TaskFrameLink::Link(std::coroutine_handle<> h) {
    frame = h;
    auto& head = TaskRegistry::Frames();
    next = head;
    if (head) {
        head->prev = this;
    }
    head = this;
}

// A null frame means not linked, so a second call does nothing.
void TaskFrameLink::Unlink() {
    if (!frame) {
        return;
    }
    auto& head = TaskRegistry::Frames();
    if (prev) {
        prev->next = next;
    } else if (head == this) {
        head = next;
    }
    if (next) {
        next->prev = prev;
    }
    prev = next = nullptr;
    frame = {};
}

// Destroys every task frame still suspended, after dropping every continuation that
// could point at one. Used by the process reset only.
void DestroySuspendedTasks() {
    // Held while clearing: a dropped callback may own the last reference to a state.
    std::vector<StatePtr<TaskStateBase>> states;
    for (TaskStateBase* s = TaskRegistry::States(); s; s = TaskRegistry::Next(*s)) {
        states.emplace_back(s);
    }
    for (auto& s : states) {
        TaskRegistry::ClearContinuations(*s.get());
    }
    // Deletes the states nothing else refers to; those that suspended frames hold remain until the
    // frames go.
    states.clear();
    // Collected first, because destroying a frame runs its promise's destructor, which unlinks it
    // from the list being walked. The tasks of these frames stay Running.
    std::vector<std::coroutine_handle<>> frames;
    for (TaskFrameLink* l = TaskRegistry::Frames(); l; l = l->next) {
        frames.push_back(l->frame);
    }
    for (auto h : frames) {
        h.destroy();
    }
}

// A task's frame is destroyed as soon as its body ends, so completed tasks are not counted even
// while a Task still refers to them.
std::size_t LiveTaskFrames() {
    std::size_t n = 0;
    for (TaskFrameLink* l = TaskRegistry::Frames(); l; l = l->next) {
        ++n;
    }
    return n;
}

} // namespace Detail

// Makes a new state on each call, so two completed tasks don't compare equal.
Task<void> CompletedTask() {
    Detail::StatePtr<Detail::TaskState<void>> s(new Detail::TaskState<void>());
    s->TrySetResult();
    return Task<void>(std::move(s));
}

} // namespace Engine
