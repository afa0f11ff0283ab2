#pragma once
// The places of the board: a node's place by day or by night, and where a postcard was won.

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class BoardGameNodePlace : std::int32_t {
    None = -1,
    Shop = 0,
    TheForest = 1,
    TharrosHut = 2,
    KeshsSanctuary = 3,
    TheFields = 4,
    TheCave = 5,
    SabrelsCottage = 6,
    TownSquare = 7,
    TheColiseum = 8,
    OrrabethsHouse = 9,
    TheDocks = 10,
    SouthEnd = 11,
    TheRustyHeron = 12,
    TheLazaret = 13,
    TheFloodedDistrict = 14,
    TheMarketplace = 15,
    ThePalace = 16,
    ThePalaceGardens = 17,
    DravosWing = 18,
    TheCommunityTheater = 19,
    TheRedMarket = 20,
};
RUNTIME_ENUM(BoardGameNodePlace, None, Shop, TheForest, TharrosHut, KeshsSanctuary, TheFields, TheCave, SabrelsCottage,
             TownSquare, TheColiseum, OrrabethsHouse, TheDocks, SouthEnd, TheRustyHeron, TheLazaret, TheFloodedDistrict,
             TheMarketplace, ThePalace, ThePalaceGardens, DravosWing, TheCommunityTheater, TheRedMarket)

} // namespace Talvorin
