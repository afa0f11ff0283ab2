/*
 * Passes the character and index to the unlock service, if one is set, and continues straight
 * after the call.
 */
#include "narrative/commands/UnlockIllustration.h"

#include "narrative/StoryServices.h"

namespace Tessel {

void UnlockIllustration::OnEnter() {
    if (const auto& unlock = StoryServices::Get().unlockIllustration)
        unlock(character, index);
    Continue();
}

} // namespace Tessel
