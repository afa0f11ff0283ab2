/*
 * Runs the base button's transition, then announces the state in the public enumeration, so
 * listeners act after the button has reacted.
 */
#include "ui/ButtonEventEmitter.h"

namespace Talvorin {

SelectionStatePublic ButtonEventEmitter::ToPublic(SelectionState state) {
    switch (state) {
    case SelectionState::Highlighted: return SelectionStatePublic::Highlighted;
    case SelectionState::Pressed: return SelectionStatePublic::Pressed;
    case SelectionState::Disabled: return SelectionStatePublic::Disabled;
    // Selected has no public counterpart, so listeners receive it as Normal.
    case SelectionState::Selected:
    case SelectionState::Normal: break;
    }
    return SelectionStatePublic::Normal;
}

void ButtonEventEmitter::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    StateChanged.Invoke(ToPublic(state), instant);
}

} // namespace Talvorin
