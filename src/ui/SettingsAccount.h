#pragma once
// Where the settings dialog finds the accounts layer; until it is installed nobody is logged
// in and every flow reports that nothing happened.

#include "foundation/Seam.h"
#include "ui/ISettingsAccount.h"

namespace Talvorin {

class SettingsAccount {
public:
    static Seam<ISettingsAccount>& Get();
};

} // namespace Talvorin
