#pragma once
// A tutorial sequence and its steps, as the sequences asset lists them:
//   {"sequences": [{"id": "Keys_And_BuyBook", "tooltips": [{"targetPath": "...",
//     "action": "ShowTooltip", "useStoryCanvas": false, "tooltipFindHint": ""}]}]}
#include "core/seams/FTUE.h"
#include "ui/FTUE_Tooltip_Data.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace Talvorin {

struct FTUE_Sequeue_Data {
    FTUE id = FTUE::Coins_And_Juicy_Choices;
    std::vector<FTUE_Tooltip_Data> tooltips;

    // Every sequence of the asset's text; a malformed entry is logged and left out, a
    // malformed text gives none.
    static std::optional<std::vector<FTUE_Sequeue_Data>> ReadAll(const std::string& text);
};

} // namespace Talvorin
