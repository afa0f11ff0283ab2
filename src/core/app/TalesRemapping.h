#pragma once

#include <cstdint>

#include "foundation/Fields.h"

namespace Talvorin {

// An owned paid choice that makes a tale owned when an old app record is migrated.
struct TalesRemapping {
    std::uint32_t choice_hash = 0;
    std::int32_t tale_hash = 0; // signed, as the app record lists owned tales
    MIRELO_FIELDS(choice_hash, tale_hash)
};

} // namespace Talvorin
