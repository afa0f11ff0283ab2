#pragma once
// A load in progress (a scene load). Routines can co_await it; tasks can await ToTask().

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace Engine {

class AsyncOperation {
public:
    AsyncOperation();

    bool isDone() const { return mState->done; }
    float progress() const { return mState->progress; }
    // Done without having done its work (an unknown scene).
    bool failed() const { return mState->failed; }
    int priority() const { return mState->priority; }
    void SetPriority(int priority) { mState->priority = priority; }
    // Raised once, when it is done (also when it failed).
    Event<AsyncOperation&>& completed() const { return mState->completed; }

    // For routines (co_await operation).
    bool IsCompleted() const { return isDone(); }
    bool GetResult() const { return !failed(); }
    // Completes with true when done, false when it failed.
    Task<bool> ToTask() const;

    // The engine's side.
    void SetProgress(float p) { mState->progress = p; }
    void Finish(bool succeeded);

private:
    struct State {
        float progress = 0.0f;
        int priority = 0;
        bool done = false;
        bool failed = false;
        Event<AsyncOperation&> completed;
        TaskCompletionSource<bool> completion;
    };
    std::shared_ptr<State> mState;
};

} // namespace Engine
