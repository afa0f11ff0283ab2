#pragma once
// The dailies' authored content as the shipped bundles hold it: the tarot content, the wheels
// the trinket catalogue and the card stage's piles. A missing or unreadable asset is logged and left empty.

#include <vector>

#include "dailies/TarotDataManager.h"
#include "dailies/TarotPileLayout.h"
#include "dailies/TrinketListData.h"
#include "dailies/WheelData.h"
#include "foundation/Fields.h"

namespace Talvorin {

struct WheelList {
    std::vector<WheelData> wheels;
    MIRELO_FIELDS(wheels)
};

class DailiesContent {
public:
    static constexpr const char* kTarotData = "Assets/appdata/Dailies/TarotData.asset";
    static constexpr const char* kWheels = "Assets/appdata/Dailies/Wheels.asset";
    static constexpr const char* kTrinketListData = "Assets/appdata/Dailies/TrinketListData.asset";

    TarotDataManager tarot;
    WheelList wheels;
    TrinketListData trinkets;
    TarotPileLayout piles;

    // True when all four were read.
    bool Load();
};

} // namespace Talvorin
