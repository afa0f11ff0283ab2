#pragma once
// Authored effect data; the effect factory builds effects from it, nesting by recursion.

#include <cstdint>
#include <vector>

#include "boardgame/BoardGameRole.h"

namespace Talvorin {

struct BoardGameEffectData {
    // An EffectType value; anything outside 0..6 builds no effect.
    std::int32_t type = -1;
    std::int32_t weight = 0;
    BoardGameRole referenceEntity = BoardGameRole::None;
    std::int32_t amount = 0;
    std::int32_t minAmount = 0;
    std::int32_t maxAmount = 0;
    bool pickRandomCharacter = false;
    bool shuffleOptionOrder = false;
    std::vector<BoardGameEffectData> effects;
};

} // namespace Talvorin
