#pragma once
// No story chapter. Recognised by its kind, never by its values: the prologue's first chapter
// is character None too.

#include "story/IRouteInfo.h"

namespace Talvorin {

class NullStoryIndices final : public IStoryIndices {
public:
    std::int32_t Book() const override { return -1; }
    std::int32_t Chapter() const override { return -1; }
};

class NullRouteInfo final : public IRouteInfo {
public:
    Characters Character() const override { return Characters::None; }
    const IStoryIndices& StoryIndices() const override { return mIndices; }

    static bool Is(const IRouteInfo& info) { return dynamic_cast<const NullRouteInfo*>(&info) != nullptr; }

private:
    NullStoryIndices mIndices;
};

} // namespace Talvorin
