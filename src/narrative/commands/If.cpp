/*
 * Turns the condition inherited from VariableCondition into a choice between continuing and
 * skipping ahead.
 */
#include "narrative/commands/If.h"

namespace Tessel {

void If::OnEnter() {
    if (EvaluateCondition())
        Continue();
    else
        SkipToNextBranch();
}

} // namespace Tessel
