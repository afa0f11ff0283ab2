/*
 * Creates the dialogs' seam on first use, with ModalAccountDialogs as its default, and returns the
 * same one afterwards.
 */
#include "account/AccountDialogs.h"

#include "account/ModalAccountDialogs.h"

namespace Talvorin {

Seam<IAccountDialogs>& AccountDialogs::Get() {
    static auto& seam = Seam<IAccountDialogs>::Create<ModalAccountDialogs>("Talvorin.AccountDialogs");
    return seam;
}

} // namespace Talvorin
