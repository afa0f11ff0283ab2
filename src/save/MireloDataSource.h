#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// Where a loaded record came from; the comparisons count different fields for each.
enum class MireloDataSource : std::int32_t { Cloud = 0, Playfab = 1 };
RUNTIME_ENUM(MireloDataSource, Cloud, Playfab)

} // namespace Talvorin
