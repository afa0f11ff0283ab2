/*
 * Writes the flag into the target if it still exists, and continues either way.
 */
#include "narrative/commands/SetClickable2D.h"

#include "narrative/Clickable2D.h"

namespace Tessel {

void SetClickable2D::OnEnter() {
    if (Clickable2D* target = targetClickableObject.Get())
        target->clickEnabled = activeState;
    Continue();
}

} // namespace Tessel
