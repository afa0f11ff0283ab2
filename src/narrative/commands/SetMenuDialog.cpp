/*
 * Changes the active choice dialog; a null one leaves the current choice.
 */
#include "narrative/commands/SetMenuDialog.h"

#include "narrative/MenuDialog.h"

namespace Tessel {

void SetMenuDialog::OnEnter() {
    if (menuDialog)
        MenuDialog::SetActiveMenuDialog(menuDialog);
    Continue();
}

} // namespace Tessel
