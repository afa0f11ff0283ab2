/*
 * Lists the kinds of reading; None is -1, so a zeroed value means ThreeCard, not None.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

enum class ReadingType : std::int32_t { None = -1, ThreeCard = 0, Love = 1, Happiness = 2, Success = 3 };
RUNTIME_ENUM(ReadingType, None, ThreeCard, Love, Happiness, Success)
MIRELO_TOLERANT_ENUM(ReadingType, ReadingType::None)

} // namespace Talvorin
