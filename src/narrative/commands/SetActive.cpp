/*
 * Applies the active state through one routine shared by normal and fast execution; a missing
 * target is skipped.
 */
#include "narrative/commands/SetActive.h"

#include "engine/core/GameObject.h"

namespace Tessel {

void SetActive::ExecuteFast() {
    if (targetGameObject)
        targetGameObject->SetActive(activeState);
}

void SetActive::OnEnter() {
    ExecuteFast();
    Continue();
}

} // namespace Tessel
