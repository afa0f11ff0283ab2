#pragma once
// The server's clock as the layers below the accounts read it.

#include "runtime/DateTime.h"

namespace Talvorin {

class IServerClock {
public:
    virtual ~IServerClock() = default;
    // The clock's UTC time once it is ready.
    virtual Runtime::DateTime GetCurrentServerTime() = 0;
};

} // namespace Talvorin
