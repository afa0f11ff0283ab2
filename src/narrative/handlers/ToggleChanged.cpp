/*
 * Stores the toggle's state before starting the block, so the block's commands can read the new
 * value.
 */
#include "narrative/handlers/ToggleChanged.h"

#include "narrative/Variable.h"

namespace Tessel {

void ToggleChanged::Fired(bool on) {
    if (toggleState)
        toggleState->SetValue(on);
    ExecuteBlock();
}

} // namespace Tessel
