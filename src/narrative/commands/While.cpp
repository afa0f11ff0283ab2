/*
 * Enters the body when the condition holds, else goes to the command after the matching End.
 */
#include "narrative/commands/While.h"

namespace Tessel {

void While::OnEnter() {
    if (EvaluateCondition())
        Continue();
    else
        Continue(MatchingEnd() + 1);
}

} // namespace Tessel
