#pragma once

#include <cstdint>

#include "runtime/Enum.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

// The player's pronouns; they pick the gendered lines of the stories.
enum class PronounSet : std::int32_t { None = 0, TheyThem = 1, HeHim = 2, SheHer = 3 };
RUNTIME_ENUM(PronounSet, None, TheyThem, HeHim, SheHer)
MIRELO_TOLERANT_ENUM(PronounSet, PronounSet::None)

} // namespace Talvorin
