#pragma once
// The server clock as the layers below read it.

#include "core/seams/IServerClock.h"

namespace Talvorin {

class ServerClock final : public IServerClock {
public:
    Runtime::DateTime GetCurrentServerTime() override;
};

} // namespace Talvorin
