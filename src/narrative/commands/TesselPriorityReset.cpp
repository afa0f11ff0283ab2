/*
 * Resets the shared priority through the priority signals, then continues.
 */
#include "narrative/commands/TesselPriorityReset.h"

#include "narrative/TesselPrioritySignals.h"

namespace Tessel {

void TesselPriorityReset::OnEnter() {
    TesselPrioritySignals::DoResetPriority();
    Continue();
}

} // namespace Tessel
