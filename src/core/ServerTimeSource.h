#pragma once
// The server clock as the lower layers read it: the account layer's clock installs itself here.

#include <functional>

#include "runtime/DateTime.h"

namespace Talvorin {

class ServerTimeSource {
public:
    // The clock's UTC time once it is ready; the smallest date-time before that.
    static Runtime::DateTime GetCurrentServerTime();
    static void Set(std::function<Runtime::DateTime()> source);
};

} // namespace Talvorin
