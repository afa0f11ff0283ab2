/*
 * Stores a character with its book and chapter indices by value, as a changeable IRouteInfo.
 */
#pragma once

#include "story/IRouteInfo.h"
#include "story/StoryIndices.h"

namespace Talvorin {

class RouteInfo : public IRouteInfo {
public:
    using Indices = Talvorin::StoryIndices;

    RouteInfo() = default;
    RouteInfo(Characters character, Indices indices) : mCharacter(character), mIndices(indices) {}
    Characters Character() const override { return mCharacter; }
    // Refers to this object's own member, so it must not outlive the object and shows later
    // SetStoryIndices calls.
    const IStoryIndices& StoryIndices() const override { return mIndices; }
    void SetCharacter(Characters character) { mCharacter = character; }
    void SetStoryIndices(Indices indices) { mIndices = indices; }

private:
    Characters mCharacter = Characters::None;
    Indices mIndices;
};

} // namespace Talvorin
