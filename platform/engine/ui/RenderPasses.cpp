/*
 * Keeps a process-wide list of draw callbacks sorted by order and runs them on a draw list, with
 * ids for removal.
 */
#include "engine/ui/RenderPasses.h"

#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
struct Entry {
    int id, order;
    RenderPasses::Pass pass;
};
struct State {
    std::vector<Entry> passes;
    int nextId = 1;
};
State& S() {
    static State state;
    return state;
}
// Replaces the state as a whole on a reset, which drops the passes and restarts the ids at 1.
ResetRegistration gReset{"Engine.RenderPasses", [] { S() = State{}; }};
} // namespace

int RenderPasses::AddWorldPass(Pass pass, int order) {
    auto& s = S();
    int id = s.nextId++;
    s.passes.push_back({id, order, std::move(pass)});
    // The stable sort keeps passes of equal order in the order they were added.
    std::stable_sort(s.passes.begin(), s.passes.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return id;
}

void RenderPasses::Remove(int id) {
    auto& p = S().passes;
    p.erase(std::remove_if(p.begin(), p.end(), [id](const Entry& e) { return e.id == id; }), p.end());
}

void RenderPasses::RunWorldPasses(DrawList& list) {
    // Runs over a copy, so a pass may add or remove passes while running; the change shows from
    // the next run.
    auto passes = S().passes;
    for (auto& e : passes)
        if (e.pass)
            e.pass(list);
}

} // namespace Engine
