/*
 * Builds route positions on the heap, owned by the caller.
 */
#pragma once

#include <memory>

#include "story/RouteInfo.h"

namespace Talvorin {

class RouteInfoFactory {
public:
    static std::unique_ptr<RouteInfo> Create(Characters character, std::int32_t book, std::int32_t chapter) {
        return std::make_unique<RouteInfo>(character, StoryIndices(book, chapter));
    }
    // The slot is cast with no range check, so it must already be a Characters value.
    static std::unique_ptr<RouteInfo> Create(std::int32_t slot, std::int32_t book, std::int32_t chapter) {
        return Create(static_cast<Characters>(slot), book, chapter);
    }
};

} // namespace Talvorin
