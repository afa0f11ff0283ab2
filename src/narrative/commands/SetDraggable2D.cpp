/*
 * Writes the drag flag into the target if there is one, and continues regardless.
 */
#include "narrative/commands/SetDraggable2D.h"

#include "narrative/Draggable2D.h"

namespace Tessel {

void SetDraggable2D::OnEnter() {
    if (Draggable2D* target = targetDraggableObject.Get())
        target->dragEnabled = activeState;
    Continue();
}

} // namespace Tessel
