/*
 * Says what kind of purchase a price-table item stands for, as fixed 32-bit numbers with None as
 * the default, and lists the names for runtime use.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class CoinPurchaseType : std::int32_t {
    None = 0,
    DailyTarot = 1,
    DailyFortune = 2,
    MeterRefill = 3,
    TrinketPurchase = 4,
    Book = 5,
    ExtraPlays = 6,
    PowerUp = 7,
    ExtraTurn = 8,
    Key = 9,
    SelectNPC = 10,
};
RUNTIME_ENUM(CoinPurchaseType, None, DailyTarot, DailyFortune, MeterRefill, TrinketPurchase, Book, ExtraPlays, PowerUp,
             ExtraTurn, Key, SelectNPC)

} // namespace Talvorin
