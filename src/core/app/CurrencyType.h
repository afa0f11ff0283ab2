#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The currency of a cost in analytics events, sent by member name.
enum class CurrencyType : std::int32_t { None = -1, Coins = 0, Keys = 1, Money = 2, Trinkets = 3, ExtraPlays = 4 };
RUNTIME_ENUM(CurrencyType, None, Coins, Keys, Money, Trinkets, ExtraPlays)

} // namespace Talvorin
