#pragma once
// The Dailies tab's attention dot, answered by the dailies layer once it is installed; until
// then no dot.

#include "foundation/Seam.h"
#include "ui/IDailiesAlert.h"

namespace Talvorin {

class DailiesAlert {
public:
    static Seam<IDailiesAlert>& Get();
};

} // namespace Talvorin
