#pragma once

#include <cstdint>

namespace Talvorin {

// The header counts as stowed while sliding up and hidden.
enum class HeaderAnimState : std::int32_t {
    HeaderShowing = 0,
    HeaderSlidingUp = 1,
    HeaderSlidingDown = 2,
    HeaderHiding = 3
};

} // namespace Talvorin
