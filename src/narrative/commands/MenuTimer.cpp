/*
 * Passes a time limit and its target block to the menu dialog; lacking either dialog or target, no
 * timer starts.
 */
#include "narrative/commands/MenuTimer.h"

#include "narrative/MenuDialog.h"

namespace Tessel {

void MenuTimer::OnEnter() {
    MenuDialog* dialog = MenuDialog::GetMenuDialog();
    if (dialog && targetBlock)
        dialog->ShowTimer(_duration, targetBlock);
    Continue();
}

} // namespace Tessel
