/*
 * Lowers the shared priority depth through the priority signals, then continues.
 */
#include "narrative/commands/TesselPriorityDecrease.h"

#include "narrative/TesselPrioritySignals.h"

namespace Tessel {

void TesselPriorityDecrease::OnEnter() {
    TesselPrioritySignals::DoDecreasePriorityDepth();
    Continue();
}

} // namespace Tessel
