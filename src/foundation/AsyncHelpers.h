#pragma once
// Bridges between awaitable tasks and once-a-frame routines.

#include <functional>

#include "engine/core/Task.h"

namespace Engine {
class Component;
}

namespace Talvorin {

class AsyncHelpers {
public:
    // Returns at once; a failure of the task is later reported as an unhandled error.
    static void WrapErrors(const Engine::Task<void>& task);
    // Completes with true the first time the predicate holds, checked once a frame on a routine
    // of `host` (the first check runs at once). Never completes when the host goes first.
    static Engine::Task<bool> WaitUntil(Engine::Component& host, std::function<bool()> predicate);
};

} // namespace Talvorin
