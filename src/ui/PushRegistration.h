#pragma once
// Where the settings dialog finds the push registration; without a notification manager the
// switch only stores the setting.

#include "foundation/Seam.h"
#include "ui/IPushRegistration.h"

namespace Talvorin {

class PushRegistration {
public:
    static Seam<IPushRegistration>& Get();
};

} // namespace Talvorin
