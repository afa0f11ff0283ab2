#pragma once
// Awaitable tasks: C++20 coroutines that start at once (eager) and whose awaiters are
// resumed on the main thread's queue (MainThread), in the frame's task phase.
//
//   Engine::Task<int> Fetch() { co_await Engine::Delay(500); co_return 42; }
//   Engine::Task<void> Use() { int v = co_await Fetch(); ... }
//
// An exception escaping the body faults the task; it is rethrown where the task is
// awaited (or GetResult is called). An OperationCanceledException cancels it instead.
// Awaiting an already-completed task continues without suspending.
// Tasks are main-thread objects: create, complete and await them there.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

enum class TaskStatus : std::uint8_t { Running, RanToCompletion, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace Detail {

class TaskStateBase {
public:
    TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    void AddRef() { ++mRefs; }
    void Release() {
        if (--mRefs == 0) {
            delete this;
        }
    }

    TaskStatus Status() const { return mStatus; }
    bool IsCompleted() const { return mStatus != TaskStatus::Running; }
    const std::exception_ptr& Error() const { return mError; }

    // Posted to the main-thread queue when the task completes (at once if it has).
    void OnCompleted(std::coroutine_handle<> continuation);
    void OnCompleted(std::function<void()> callback);

    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();
    // Throws the fault or an OperationCanceledException; a logic_error while running.
    void ThrowIfNotSucceeded() const;

    bool faultLogged = false; // Forget logs a fault once

protected:
    bool BeginComplete() const { return mStatus == TaskStatus::Running; }
    void Finish(TaskStatus status);

private:
    friend struct TaskRegistry;
    std::coroutine_handle<> mFirst;
    std::vector<std::function<void()>> mCallbacks;
    std::vector<std::coroutine_handle<>> mMore;
    std::exception_ptr mError;
    std::uint32_t mRefs = 0;
    TaskStatus mStatus = TaskStatus::Running;
    // Every live state is listed so a reset can drop continuations of frames it destroys.
    TaskStateBase* mPrev = nullptr;
    TaskStateBase* mNext = nullptr;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        if (!BeginComplete()) {
            return false;
        }
        mValue.emplace(std::move(value));
        Finish(TaskStatus::RanToCompletion);
        return true;
    }
    decltype(auto) Get() const {
        ThrowIfNotSucceeded();
        if constexpr (std::is_copy_constructible_v<T>) {
            return T(*mValue);
        } else {
            return std::move(const_cast<std::optional<T>&>(mValue).value());
        }
    }
    const T& Peek() const {
        ThrowIfNotSucceeded();
        return *mValue;
    }

private:
    std::optional<T> mValue;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        if (!BeginComplete()) {
            return false;
        }
        Finish(TaskStatus::RanToCompletion);
        return true;
    }
    void Get() const { ThrowIfNotSucceeded(); }
};

template <class S>
class StatePtr {
public:
    StatePtr() = default;
    explicit StatePtr(S* s) : mState(s) {
        if (mState) {
            mState->AddRef();
        }
    }
    StatePtr(const StatePtr& o) : StatePtr(o.mState) {}
    StatePtr(StatePtr&& o) noexcept : mState(std::exchange(o.mState, nullptr)) {}
    StatePtr& operator=(StatePtr o) noexcept {
        std::swap(mState, o.mState);
        return *this;
    }
    ~StatePtr() {
        if (mState) {
            mState->Release();
        }
    }
    S* get() const { return mState; }
    S* operator->() const { return mState; }
    explicit operator bool() const { return mState != nullptr; }

private:
    S* mState = nullptr;
};

// Frames of tasks still suspended are listed so a reset can destroy them (a task that
// never completes would otherwise keep itself alive through its awaited state).
struct TaskFrameLink {
    TaskFrameLink* prev = nullptr;
    TaskFrameLink* next = nullptr;
    std::coroutine_handle<> frame;
    void Link(std::coroutine_handle<> h);
    void Unlink();
};

template <class T>
struct TaskPromiseBase {
    StatePtr<TaskState<T>> state{new TaskState<T>()};
    TaskFrameLink frameLink;

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceledException&) {
            state->TrySetCanceled();
        } catch (...) {
            state->TrySetException(std::current_exception());
        }
    }
    ~TaskPromiseBase() { frameLink.Unlink(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { this->state->TrySetResult(T(std::forward<U>(value))); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->TrySetResult(); }
};

} // namespace Detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(Detail::StatePtr<Detail::TaskState<T>> state) : mState(std::move(state)) {}

    bool IsValid() const { return static_cast<bool>(mState); }
    TaskStatus Status() const { return mState ? mState->Status() : TaskStatus::Running; }
    bool IsCompleted() const { return mState && mState->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return mState ? mState->Error() : nullptr; }

    // For a completed task: its value, or its fault / cancellation rethrown. Never blocks:
    // a running (or empty) task throws std::logic_error.
    decltype(auto) GetResult() const {
        if (!mState) {
            throw std::logic_error("GetResult on an empty task");
        }
        return mState->Get();
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        Detail::StatePtr<Detail::TaskState<T>> s(new Detail::TaskState<T>());
        s->TrySetResult(std::move(value));
        return Task(std::move(s));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        Detail::StatePtr<Detail::TaskState<T>> s(new Detail::TaskState<T>());
        s->TrySetResult();
        return Task(std::move(s));
    }
    static Task FromException(std::exception_ptr error) {
        Detail::StatePtr<Detail::TaskState<T>> s(new Detail::TaskState<T>());
        s->TrySetException(std::move(error));
        return Task(std::move(s));
    }
    static Task FromCanceled() {
        Detail::StatePtr<Detail::TaskState<T>> s(new Detail::TaskState<T>());
        s->TrySetCanceled();
        return Task(std::move(s));
    }

    struct Awaiter {
        Detail::StatePtr<Detail::TaskState<T>> state;
        bool await_ready() const { return !state || state->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> h) const { state->OnCompleted(h); }
        decltype(auto) await_resume() const {
            if (!state) {
                throw std::logic_error("awaiting an empty task");
            }
            return state->Get();
        }
    };
    Awaiter operator co_await() const { return Awaiter{mState}; }

    Detail::TaskStateBase* State() const { return mState.get(); }
    // Called (from the main-thread queue) once the task completes, however it ends.
    void OnCompleted(std::function<void()> callback) const {
        if (mState) {
            mState->OnCompleted(std::move(callback));
        }
    }

    friend bool operator==(const Task& a, const Task& b) { return a.mState.get() == b.mState.get(); }

private:
    Detail::StatePtr<Detail::TaskState<T>> mState;
};

// A task completed with `value`.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    Detail::StatePtr<Detail::TaskState<std::decay_t<T>>> s(new Detail::TaskState<std::decay_t<T>>());
    s->TrySetResult(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(s));
}
Task<void> CompletedTask();

// A task completed from the outside; the first of the three outcomes wins.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : mState(new Detail::TaskState<T>()) {}
    Task<T> GetTask() const { return Task<T>(mState); }
    template <class U>
    bool TrySetResult(U&& value) {
        return mState->TrySetResult(T(std::forward<U>(value)));
    }
    bool TrySetException(std::exception_ptr error) { return mState->TrySetException(std::move(error)); }
    bool TrySetCanceled() { return mState->TrySetCanceled(); }
    bool IsCompleted() const { return mState->IsCompleted(); }

private:
    Detail::StatePtr<Detail::TaskState<T>> mState;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : mState(new Detail::TaskState<void>()) {}
    Task<void> GetTask() const { return Task<void>(mState); }
    bool TrySetResult() { return mState->TrySetResult(); }
    bool TrySetException(std::exception_ptr error) { return mState->TrySetException(std::move(error)); }
    bool TrySetCanceled() { return mState->TrySetCanceled(); }
    bool IsCompleted() const { return mState->IsCompleted(); }

private:
    Detail::StatePtr<Detail::TaskState<void>> mState;
};

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    this->frameLink.Link(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
    return Task<T>(this->state);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    frameLink.Link(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
    return Task<void>(state);
}

} // namespace Detail

} // namespace Engine
