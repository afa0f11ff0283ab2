#pragma once

#include <cstdint>

namespace Talvorin {

// The localization databases, one sheet each.
enum class DataBase : std::int32_t { Common = 0, Trinkets = 1, Titles = 2, Cards = 3, BoardGame = 4, Tales = 5 };

} // namespace Talvorin
