/*
 * Keeps the callbacks that other modules add to the frame's phases. Add and Remove edit one list
 * sorted by order, then rebuild a separate list for each phase; Run only walks the finished list
 * of its phase. The state is one function-local static, created on first use, so hooks may be
 * added during static initialisation.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace Engine {
namespace {

struct HookSlot {
    int id;
    FramePhase phase;
    int order;
    FrameHooks::Hook hook;
};

// Counts the phases from the last enumerator, so Render must stay last or the arrays are too
// short.
constexpr std::size_t kPhases = static_cast<std::size_t>(FramePhase::Render) + 1;

struct HookState {
    std::vector<HookSlot> hooks;
    // Per phase, rebuilt on every change: Run holds the list it started with, so a hook may
    // add or remove hooks while it runs, and a frame costs no allocation.
    std::array<std::shared_ptr<const std::vector<FrameHooks::Hook>>, kPhases> lists;
    int nextId = 1;

    // Makes new lists instead of editing the old ones, which a running phase may still hold. Slots
    // are taken in sorted order, so each list is sorted too.
    void Rebuild() {
        for (std::size_t p = 0; p < kPhases; ++p) {
            auto list = std::make_shared<std::vector<FrameHooks::Hook>>();
            for (auto& slot : hooks) {
                if (static_cast<std::size_t>(slot.phase) == p) {
                    list->push_back(slot.hook);
                }
            }
            lists[p] = std::move(list);
        }
    }
};

HookState& State() {
    static HookState state;
    return state;
}

} // namespace

int FrameHooks::Add(FramePhase phase, Hook hook, int order) {
    auto& s = State();
    int id = s.nextId++;
    // Inserts after hooks of equal order, which keeps registration order: with orders 0, 0, 10, a
    // new 0 goes to index 2.
    auto pos = std::upper_bound(s.hooks.begin(), s.hooks.end(), order,
                                [](int o, const HookSlot& slot) { return o < slot.order; });
    s.hooks.insert(pos, HookSlot{id, phase, order, std::move(hook)});
    s.Rebuild();
    return id;
}

void FrameHooks::Remove(int id) {
    auto& s = State();
    if (std::erase_if(s.hooks, [id](const HookSlot& slot) { return slot.id == id; }) > 0) {
        s.Rebuild();
    }
}

void FrameHooks::Run(FramePhase phase) {
    // The copied pointer keeps this list alive if a hook changes the set. A hook removed meanwhile
    // still gets its call in this run. The pointer is null until the first Add.
    auto list = State().lists[static_cast<std::size_t>(phase)];
    if (!list) {
        return;
    }
    for (const auto& hook : *list) {
        hook();
    }
}

} // namespace Engine
