#pragma once
// Engine-internal: steps the routines of all components.

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Component;

namespace Detail {

struct RoutineState {
    Component* owner = nullptr;
    std::uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    std::function<void()> onFinished; // only when it ran to its end
    double until = 0.0;
    bool (*poll)(const void*) = nullptr;
    const void* pollArg = nullptr;
    int frame = 0;
    WaitKind kind = WaitKind::None;
    bool setInEndOfFrame = false;
    bool running = false;
    bool stopped = false;
    bool faulted = false;
    bool done = false;
};

} // namespace Detail

class RoutineScheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine, std::function<void()> onFinished = {});
    static void Stop(Component& owner, RoutineHandle handle);
    static void StopAll(Component& owner);
    static bool IsRunning(const Component& owner, RoutineHandle handle);
    // The frame's routine phase (endOfFrame false) or its end-of-frame phase.
    static void RunPhase(bool endOfFrame);
    static std::size_t Count();
    static void Reset();

private:
    static void Finish(Detail::RoutineState* state);
    static void Resume(Detail::RoutineState* state, std::coroutine_handle<> h);
};

} // namespace Engine
