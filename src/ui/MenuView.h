#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The main menu's tabs.
enum class MenuView : std::int32_t { Story = 0, Dailies = 1, Community = 2 };
RUNTIME_ENUM(MenuView, Story, Dailies, Community)

} // namespace Talvorin
