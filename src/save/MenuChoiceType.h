#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The leaning of a typed choice; anything but Reversed counts as upright for an ending.
enum class MenuChoiceType : std::int32_t { None = 0, Upright = 1, Reversed = 2 };
RUNTIME_ENUM(MenuChoiceType, None, Upright, Reversed)

} // namespace Talvorin
