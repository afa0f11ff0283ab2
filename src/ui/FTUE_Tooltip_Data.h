#pragma once
// One step of a tutorial sequence: the element to lift, what to show and where.
#include "ui/TooltipAction.h"

#include <string>

namespace Talvorin {

struct FTUE_Tooltip_Data {
    // The element's path in the scene's object hierarchy.
    std::string targetPath;
    TooltipAction action = TooltipAction::ShowTooltip;
    // The story layer instead of the menu layer.
    bool useStoryCanvas = false;
    // Part of the name of the bubble to show when the element carries several.
    std::string tooltipFindHint;
};

} // namespace Talvorin
