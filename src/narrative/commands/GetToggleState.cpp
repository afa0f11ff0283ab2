/*
 * Copies a toggle's state into a variable; with either reference unset nothing is written and the
 * block still goes on.
 */
#include "narrative/commands/GetToggleState.h"

#include "engine/ui/Toggle.h"
#include "narrative/Variable.h"

namespace Tessel {

void GetToggleState::OnEnter() {
    if (toggle && toggleState)
        toggleState->SetValue(toggle->isOn());
    Continue();
}

} // namespace Tessel
