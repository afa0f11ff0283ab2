/*
 * Enters its section only when marked by a jump; reading the mark clears it.
 */
#include "narrative/commands/Else.h"

namespace Tessel {

void Else::OnEnter() {
    if (TakeJumpedTo())
        Continue();
    else
        Continue(MatchingEnd() + 1);
}

} // namespace Tessel
