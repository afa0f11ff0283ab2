/*
 * Switches the event system off on the first block request and on again when the last token is
 * returned. The set of outstanding tokens is the state that decides; the dispatcher's own enabled
 * flag is read afresh each time.
 */
#include "core/app/InputBlocker.h"

#include "engine/core/ResetRegistry.h"
#include "engine/ui/EventSystem.h"

namespace Talvorin {

namespace {

// A function-local static is built on first use, so the reset registration below can refer to it
// whatever the order of static initialisation.
Engine::Ref<InputBlocker>& Slot() {
    static Engine::Ref<InputBlocker> instance;
    return instance;
}

const Engine::ResetRegistration kReset{"Talvorin.InputBlocker", [] { Slot() = nullptr; }};

} // namespace

InputBlocker* InputBlocker::Instance() { return Slot().Get(); }

void InputBlocker::Awake() { Slot() = this; }

void InputBlocker::OnDestroy() {
    // Only the registered instance clears the slot, so destroying an older blocker leaves a newer
    // one in place.
    if (Slot().Get() == this)
        Slot() = nullptr;
}

bool InputBlocker::DispatcherOn() const {
    auto* system = eventSystem ? eventSystem.Get() : Engine::EventSystem::current();
    return system && system->enabled();
}

void InputBlocker::SetDispatcher(bool on) {
    auto* system = eventSystem ? eventSystem.Get() : Engine::EventSystem::current();
    if (system && system->enabled() != on)
        system->SetEnabled(on);
}

int InputBlocker::RequestBlockInput() {
    if (DispatcherOn())
        SetDispatcher(false);
    // Wrapping before use keeps the increment below from overflowing; INT_MAX itself is never
    // handed out.
    if (tokenCounter == INT_MAX)
        tokenCounter = 0;
    int token = tokenCounter;
    tokenSet.insert(token);
    ++tokenCounter;
    return token;
}

void InputBlocker::RequestUnblockInput(int token) {
    // With tokens 0 and 1 out, returning 0 leaves input off and returning 1 turns it on. An
    // unknown token erases nothing.
    tokenSet.erase(token);
    if (!DispatcherOn() && tokenSet.empty())
        SetDispatcher(true);
}

void InputBlocker::PushEnable() {
    if (!DispatcherOn())
        SetDispatcher(true);
}

// Goes back to what the tokens demand: off if one is still out, on otherwise. No nesting depth is
// kept.
void InputBlocker::PopEnable() { SetDispatcher(tokenSet.empty()); }

} // namespace Talvorin
