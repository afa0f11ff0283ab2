/*
 * Defines the special event kinds; a new kind goes into both the enum and the RUNTIME_ENUM list.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class SpecialEventTypes : std::int32_t { None = 0, InfiniteKeys = 1 };
RUNTIME_ENUM(SpecialEventTypes, None, InfiniteKeys)

} // namespace Talvorin
