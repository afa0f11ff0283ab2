#pragma once
// Where the card piles of the tarot card stage lie: each pile's id, the local position of the
// locators' parent and its ordered locators, whose count is the pile's capacity.

#include <string>
#include <vector>

#include "dailies/TarotCardLocator.h"
#include "foundation/Fields.h"

namespace Talvorin {

struct TarotPileSpec {
    std::string id;
    float originX = 0.0f;
    float originY = 0.0f;
    std::vector<TarotCardLocator> locators;
    MIRELO_FIELDS(id, originX, originY, locators)
};

struct TarotPileLayout {
    static constexpr const char* kAssetPath = "Assets/appdata/Dailies/TarotPiles.asset";
    std::vector<TarotPileSpec> piles;
    MIRELO_FIELDS(piles)
};

} // namespace Talvorin
