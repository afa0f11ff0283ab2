#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct HookSlot {
    int id;
    FramePhase phase;
    int order;
    FrameHooks::Hook hook;
};

struct HookState {
    std::vector<HookSlot> hooks;
    int nextId = 1;
};

HookState& State() {
    static HookState state;
    return state;
}

} // namespace

int FrameHooks::Add(FramePhase phase, Hook hook, int order) {
    auto& s = State();
    int id = s.nextId++;
    auto pos = std::upper_bound(s.hooks.begin(), s.hooks.end(), order,
                                [](int o, const HookSlot& slot) { return o < slot.order; });
    s.hooks.insert(pos, HookSlot{id, phase, order, std::move(hook)});
    return id;
}

void FrameHooks::Remove(int id) {
    std::erase_if(State().hooks, [id](const HookSlot& s) { return s.id == id; });
}

void FrameHooks::Run(FramePhase phase) {
    // Copy: a hook may add or remove hooks while it runs.
    std::vector<Hook> toRun;
    for (auto& slot : State().hooks) {
        if (slot.phase == phase) {
            toRun.push_back(slot.hook);
        }
    }
    for (auto& hook : toRun) {
        hook();
    }
}

} // namespace Engine
