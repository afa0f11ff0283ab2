#pragma once
// The expected number of replay entries at the end of each chapter, by route and position:
// the basis of the estimate of how far into a chapter the player is.

#include <cstdint>

#include "core/app/Characters.h"
#include "save/RouteProgress.h"

namespace Talvorin {

class ChapterProgressHintData {
public:
    static constexpr std::int32_t kDefaultCount = 155;
    // -1 when the route lists no such position.
    static std::int32_t GetHint(Characters c, RouteProgress position);
};

} // namespace Talvorin
