#pragma once

#include <cstdint>

#include "foundation/Fields.h"

namespace Talvorin {

// Ownership of the old paid choice `from` carries to the paid choice `to` (FNV-1a hashes).
struct JuicyChoiceRemapping {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    MIRELO_FIELDS(from, to)
};

} // namespace Talvorin
