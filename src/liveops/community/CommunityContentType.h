/*
 * Sorts community items by kind, using the numbers the record's "type" field carries.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class CommunityContentType : std::int32_t { None = 0, Stream = 1, Games = 2, LiveStream = 3 };
RUNTIME_ENUM(CommunityContentType, None, Stream, Games, LiveStream)

} // namespace Talvorin
