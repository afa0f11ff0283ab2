#pragma once
// Which route position a scene is: the character and the (book, chapter) indices.

#include <cstdint>

#include "core/app/Characters.h"

namespace Talvorin {

class IStoryIndices {
public:
    virtual ~IStoryIndices() = default;
    virtual std::int32_t Book() const = 0;
    virtual std::int32_t Chapter() const = 0;
};

class IRouteInfo {
public:
    virtual ~IRouteInfo() = default;
    virtual Characters Character() const = 0;
    virtual const IStoryIndices& StoryIndices() const = 0;
};

} // namespace Talvorin
