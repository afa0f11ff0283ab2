/*
 * Continues at once, even when no dialog is named and none is active.
 */
#include "narrative/commands/ClearMenu.h"

#include "narrative/MenuDialog.h"

namespace Tessel {

void ClearMenu::OnEnter() {
    if (MenuDialog* dialog = menuDialog ? menuDialog : MenuDialog::ActiveMenuDialog())
        dialog->Clear();
    Continue();
}

} // namespace Tessel
