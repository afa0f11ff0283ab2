/*
 * Ends a load once: the state that its copies share is marked done before the task and then the
 * completed handlers hear of it.
 */
#include "engine/core/AsyncOperation.h"

namespace Engine {

AsyncOperation::AsyncOperation() : mState(std::make_shared<State>()) {}

Task<bool> AsyncOperation::ToTask() const { return mState->completion.GetTask(); }

void AsyncOperation::Finish(bool succeeded) {
    if (mState->done) {
        return;
    }
    mState->done = true;
    mState->failed = !succeeded;
    if (succeeded) {
        mState->progress = 1.0f;
    }
    mState->completion.TrySetResult(succeeded);
    // Handlers take a non-const reference, and this copy keeps the shared state alive if one drops
    // the operation.
    AsyncOperation self = *this;
    mState->completed.Invoke(self);
}

} // namespace Engine
