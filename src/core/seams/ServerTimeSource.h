#pragma once
// The server clock as the lower layers read it; the smallest date-time until the composition root
// installs the account layer's clock.

#include "core/seams/IServerClock.h"
#include "foundation/Seam.h"

namespace Talvorin {

class ServerTimeSource {
public:
    static Seam<IServerClock>& Clock();
};

} // namespace Talvorin
