/*
 * Raises the shared priority depth through the priority signals, then continues.
 */
#include "narrative/commands/TesselPriorityIncrease.h"

#include "narrative/TesselPrioritySignals.h"

namespace Tessel {

void TesselPriorityIncrease::OnEnter() {
    TesselPrioritySignals::DoIncreasePriorityDepth();
    Continue();
}

} // namespace Tessel
