/*
 * Tells a tutorial step whether it shows a bubble or a popup.
 */
#pragma once
#include "runtime/Enum.h"

namespace Talvorin {

enum class TooltipAction { ShowTooltip = 0, ShowPopup = 1 };
RUNTIME_ENUM(TooltipAction, ShowTooltip, ShowPopup)

} // namespace Talvorin
