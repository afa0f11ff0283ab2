/*
 * Changes the active say dialog, in normal or fast execution; a null dialog leaves the current
 * one.
 */
#include "narrative/commands/SetSayDialog.h"

#include "narrative/SayDialog.h"

namespace Tessel {

void SetSayDialog::ExecuteFast() {
    if (sayDialog)
        SayDialog::SetActiveSayDialog(sayDialog);
}

void SetSayDialog::OnEnter() {
    ExecuteFast();
    Continue();
}

} // namespace Tessel
