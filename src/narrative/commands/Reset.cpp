/*
 * Forwards its two flags to the owning flowchart's Reset; without a flowchart it just continues.
 */
#include "narrative/commands/Reset.h"

#include "narrative/Flowchart.h"

namespace Tessel {

void Reset::OnEnter() {
    if (Flowchart* flowchart = GetFlowchart())
        flowchart->Reset(resetCommands, resetVariables);
    Continue();
}

} // namespace Tessel
