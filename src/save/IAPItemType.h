/*
 * Fixes the number of each item kind and lists the names for the runtime's enumeration helpers.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class IAPItemType : std::int32_t { None = 0, Coins = 1, Keys = 2 };
RUNTIME_ENUM(IAPItemType, None, Coins, Keys)

} // namespace Talvorin
