#pragma once
// Where the account flows find their dialogs: the screen framework's modals unless the
// composition root installs others (answers from the command line, tests).

#include "account/IAccountDialogs.h"
#include "foundation/Seam.h"

namespace Talvorin {

class AccountDialogs {
public:
    static Seam<IAccountDialogs>& Get();
};

} // namespace Talvorin
