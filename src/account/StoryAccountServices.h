#pragma once
// What the story asks of the account layer: a segment update after the next upload, and the
// release dates of the latest title data.

#include "story/IStoryAccountServices.h"

namespace Talvorin {

class StoryAccountServices final : public IStoryAccountServices {
public:
    void RequestSegmentUpdate() override;
    std::optional<std::string> ReleaseDatesText() override;
};

} // namespace Talvorin
