#pragma once
// Frame-stepped routines: C++20 coroutines owned by a component.
//
//   Engine::Routine Blink(Image* img) {
//       while (true) {
//           co_await Engine::WaitForSeconds{0.5f};
//           ...
//       }
//   }
//   handle = StartRoutine(Blink(image));
//
// A routine runs at once up to its first co_await, then resumes in the frame's routine
// phase (end-of-frame waits in the end-of-frame phase). It may await:
//   NextFrame{}                 the next frame
//   EndOfFrame{}                this frame's end-of-frame phase
//   WaitForSeconds{s}           scaled game time; never passes while the time scale is 0
//   WaitForSecondsRealtime{s}   real time, whatever the time scale
//   WaitUntil{pred} / WaitWhile{pred}   checked once a frame, from the next frame on
//   another Routine (co_await Child()): runs inside this one; stopping this stops it
//   anything with IsCompleted() and GetResult() (a Task, an AsyncOperation): checked once
//   a frame; the result (or the task's exception) comes out of the co_await
// It stops when finished, when its owner is deactivated or destroyed, or by StopRoutine.
// An exception escaping a routine is logged and ends it (and the routines awaiting it).

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

class Component;

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Identifies one started routine; default is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Poll };

struct RoutineState;

template <class A>
concept RoutinePollable = requires(const A& a) {
    { a.IsCompleted() } -> std::convertible_to<bool>;
    a.GetResult();
};

// Records what the routine waits for and which (possibly nested) frame to resume.
void SuspendRoutine(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                    bool (*poll)(const void*), const void* pollArg);
void OnRoutineFault(RoutineState* state);

} // namespace Detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            Detail::WaitKind kind;
            double seconds;
            bool (*poll)(const void*) = nullptr;
            const void* pollArg = nullptr;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) const {
                Detail::SuspendRoutine(promise->state, h, kind, seconds, poll, pollArg);
            }
            void await_resume() const noexcept {}
        };
        struct PredicateAwaiter {
            promise_type* promise;
            std::function<bool()> predicate;
            bool negate;
            bool Holds() const { return predicate && (predicate() != negate); }
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) const {
                Detail::SuspendRoutine(promise->state, h, Detail::WaitKind::Poll, 0.0, &PollPredicate, this);
            }
            void await_resume() const noexcept {}
            static bool PollPredicate(const void* self) { return static_cast<const PredicateAwaiter*>(self)->Holds(); }
        };
        template <class A>
        struct PollAwaiter {
            promise_type* promise;
            A awaited;
            bool await_ready() const { return awaited.IsCompleted(); }
            void await_suspend(std::coroutine_handle<> h) const {
                Detail::SuspendRoutine(promise->state, h, Detail::WaitKind::Poll, 0.0, &Poll, &awaited);
            }
            decltype(auto) await_resume() const { return awaited.GetResult(); }
            static bool Poll(const void* a) { return static_cast<const A*>(a)->IsCompleted(); }
        };
        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(NextFrame) { return {this, Detail::WaitKind::NextFrame, 0.0}; }
        WaitAwaiter await_transform(EndOfFrame) { return {this, Detail::WaitKind::EndOfFrame, 0.0}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {this, Detail::WaitKind::ScaledTime, w.seconds}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {this, Detail::WaitKind::RealTime, w.seconds}; }
        PredicateAwaiter await_transform(WaitUntil w) { return {this, std::move(w.predicate), false}; }
        PredicateAwaiter await_transform(WaitWhile w) { return {this, std::move(w.predicate), true}; }
        ChildAwaiter await_transform(Routine&& child);
        template <Detail::RoutinePollable A>
        PollAwaiter<std::decay_t<A>> await_transform(A&& awaited) {
            return {this, std::forward<A>(awaited)};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(mHandle); }
    // The scheduler takes the frame over when the routine is started.
    Handle Release() { return std::exchange(mHandle, {}); }

private:
    explicit Routine(Handle h) : mHandle(h) {}
    void Destroy() {
        if (mHandle) {
            mHandle.destroy();
            mHandle = {};
        }
    }
    Handle mHandle;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    Handle h = child.mHandle;
    if (h) {
        h.promise().state = state;
    }
    // The child's frame stays owned by the Routine temporary living in this frame, so
    // destroying this frame (a stop) destroys the child too.
    return ChildAwaiter{h};
}

} // namespace Engine
