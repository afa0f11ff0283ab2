/*
 * Copies the current priority depth into a variable.
 */
#include "narrative/commands/TesselPriorityCount.h"

#include "engine/core/Log.h"
#include "narrative/TesselPrioritySignals.h"
#include "narrative/Variable.h"

namespace Tessel {

void TesselPriorityCount::OnEnter() {
    // SetValue reports whether the variable took the integer; a refusal is only logged.
    if (outVar && !outVar->SetValue(TesselPrioritySignals::CurrentPriorityDepth()))
        Engine::Debug::LogWarning("TesselPriorityCount: " + outVar->Key() + " is not an Integer variable");
    Continue();
}

} // namespace Tessel
