#pragma once
// A community entry as the dailies hub makes buttons for it (live operations provide them).

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class CommunityContentType : std::int32_t { None = 0, Stream = 1, Games = 2, LiveStream = 3 };
RUNTIME_ENUM(CommunityContentType, None, Stream, Games, LiveStream)

class ICommunityItem {
public:
    virtual ~ICommunityItem() = default;
    virtual CommunityContentType Type() const = 0;
};

} // namespace Talvorin
