/*
 * Evaluates its condition only when jumped to; a false one passes control to the next branch.
 */
#include "narrative/commands/ElseIf.h"

namespace Tessel {

void ElseIf::OnEnter() {
    if (!TakeJumpedTo())
        Continue(MatchingEnd() + 1);
    else if (EvaluateCondition())
        Continue();
    else
        SkipToNextBranch();
}

} // namespace Tessel
