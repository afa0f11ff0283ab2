#pragma once
// A resumable step of a board game. A task starts when it is awaited and hands control back
// to its awaiter when it ends; a wait on the screen suspends the whole chain, and the engine
// resumes it on a later frame. Nothing here touches the engine's routine scheduler, so a game
// answered at once by its handler runs to its end in one call, on any thread.

#include <coroutine>
#include <exception>
#include <utility>

namespace Talvorin {

class BoardGameTask {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        BoardGameTask get_return_object() {
            return BoardGameTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    BoardGameTask() = default;
    BoardGameTask(BoardGameTask&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    BoardGameTask& operator=(BoardGameTask&& other) noexcept {
        if (this != &other) {
            Destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    BoardGameTask(const BoardGameTask&) = delete;
    BoardGameTask& operator=(const BoardGameTask&) = delete;
    ~BoardGameTask() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(mHandle); }
    bool IsDone() const { return !mHandle || mHandle.done(); }
    // Runs the root task until it waits or ends; rethrows what escaped it.
    void Resume(std::coroutine_handle<> leaf) {
        leaf.resume();
        RethrowIfFailed();
    }
    void Begin() { Resume(mHandle); }
    void RethrowIfFailed() {
        if (mHandle && mHandle.done() && mHandle.promise().error) {
            std::rethrow_exception(std::exchange(mHandle.promise().error, {}));
        }
    }

    // Awaiting a child runs it inside the awaiter; the child's frame is owned by the temporary
    // in the awaiter's frame, so stopping the root frees the whole chain.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        mHandle.promise().continuation = parent;
        return mHandle;
    }
    void await_resume() {
        if (mHandle && mHandle.promise().error) {
            std::rethrow_exception(std::exchange(mHandle.promise().error, {}));
        }
    }

private:
    explicit BoardGameTask(Handle h) : mHandle(h) {}
    void Destroy() {
        if (mHandle) {
            mHandle.destroy();
            mHandle = {};
        }
    }
    Handle mHandle;
};

} // namespace Talvorin
