/*
 * Keeps one depth counter and three events in a shared state. Raising, lowering and resetting all
 * go through ChangeTo, which stores the new depth and then raises the events.
 */
#include "narrative/TesselPrioritySignals.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace Tessel {

namespace {

struct State {
    std::int32_t depth = 0;
    Engine::Event<> start;
    Engine::Event<> end;
    Engine::Event<std::int32_t, std::int32_t> change;
};

State& S() {
    static State state;
    // Assigning a fresh State replaces the depth and the events together, without raising end.
    static const Engine::ResetRegistration reset{"Tessel::TesselPrioritySignals", [] { state = State{}; }};
    return state;
}

void ChangeTo(std::int32_t depth) {
    State& s = S();
    const std::int32_t previous = s.depth;
    if (depth == previous)
        return;
    // Stored before the events are raised, so a listener that reads the depth sees the new value.
    // Going from 0 to 1 raises start, then change(0, 1); a reset from 3 raises a single change(3,
    // 0), then end.
    s.depth = depth;
    if (previous == 0)
        s.start.Invoke();
    s.change.Invoke(previous, depth);
    if (depth == 0)
        s.end.Invoke();
}

} // namespace

std::int32_t TesselPrioritySignals::CurrentPriorityDepth() { return S().depth; }

void TesselPrioritySignals::DoIncreasePriorityDepth() { ChangeTo(S().depth + 1); }

void TesselPrioritySignals::DoDecreasePriorityDepth() {
    if (S().depth == 0) {
        Engine::Debug::LogWarning("Priority depth is already 0: not decreased");
        return;
    }
    ChangeTo(S().depth - 1);
}

void TesselPrioritySignals::DoResetPriority() { ChangeTo(0); }

Engine::Event<>& TesselPrioritySignals::OnTesselPriorityStart() { return S().start; }
Engine::Event<>& TesselPrioritySignals::OnTesselPriorityEnd() { return S().end; }
Engine::Event<std::int32_t, std::int32_t>& TesselPrioritySignals::OnTesselPriorityChange() { return S().change; }

} // namespace Tessel
