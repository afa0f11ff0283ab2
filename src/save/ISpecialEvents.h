#pragma once

#include <string>

#include "save/SpecialEventTypes.h"

namespace Talvorin {

// Timed special events by server time (the free-keys event stops key regeneration).
class ISpecialEvents {
public:
    virtual ~ISpecialEvents() = default;
    virtual bool IsEventActive(SpecialEventTypes type) = 0;
    virtual std::string GetRemainingTime(SpecialEventTypes type) = 0;
};

} // namespace Talvorin
