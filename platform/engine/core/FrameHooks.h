#pragma once
// The frame loop's extension points for the engine modules that live above core
// (HTTP polling, input, tweens, layout, rendering, audio). Game code never uses these.

#include <functional>

namespace Engine {

// In frame order. Update, routines, task continuations, LateUpdate and deferred
// destroys are run by the frame loop itself between these phases.
enum class FramePhase {
    Input,      // before Update: platform events, pointer and keys
    Network,    // before Update: HTTP transfers polled
    AfterTasks, // after routines and task continuations: tweens
    Layout,     // after LateUpdate and end-of-frame routines: UI layout
    Render,     // after layout: drawing, audio housekeeping
};

class FrameHooks {
public:
    using Hook = std::function<void()>;
    // Hooks of one phase run by ascending order, then by registration.
    static int Add(FramePhase phase, Hook hook, int order = 0);
    static void Remove(int id);
    static void Run(FramePhase phase);
};

} // namespace Engine
