/*
 * Passes the state to the toggle, or just continues without one.
 */
#include "narrative/commands/SetToggleState.h"

#include "engine/ui/Toggle.h"

namespace Tessel {

void SetToggleState::OnEnter() {
    if (toggle)
        toggle->SetIsOn(value);
    Continue();
}

} // namespace Tessel
