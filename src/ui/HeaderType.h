/*
 * Selects the header's look, where AutoDetect names no look itself.
 */
#pragma once

#include <cstdint>

namespace Talvorin {

enum class HeaderType : std::int32_t { AutoDetect = 0, Story = 1, Menu = 2 };

} // namespace Talvorin
