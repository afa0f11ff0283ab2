/*
 * Numbers the content kinds that analytics events report and lists their names for the runtime
 * enum support.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The kind of content an analytics event reports, sent by member name.
enum class ItemType : std::int32_t {
    None = -1,
    // Zero is a real kind, so a zeroed value means JuicyChoice, not None.
    JuicyChoice = 0,
    Coin = 1,
    Key = 2,
    Choice = 3,
    Book = 4,
    Chapter = 5,
    Trinket = 6,
    Spin = 7,
    TarotReading = 8,
    PowerUp = 9,
    ExtraPlays = 10,
    ExtraTurn = 11,
    SelectNPC = 12,
    Mirelo1Books = 13,
    Tale = 14,
    QVSession = 15,
    Illustration = 16,
    PostCard = 17,
    Progress = 18,
};
// Repeats the enumerators by name; a new member belongs here too.
RUNTIME_ENUM(ItemType, None, JuicyChoice, Coin, Key, Choice, Book, Chapter, Trinket, Spin, TarotReading, PowerUp,
             ExtraPlays, ExtraTurn, SelectNPC, Mirelo1Books, Tale, QVSession, Illustration, PostCard, Progress)

} // namespace Talvorin
