#pragma once

#include <functional>

#include "liveops/news/INewsItemEligibilityRequirement.h"

namespace Talvorin {

// Only on the main menu's story tab, with no input block outstanding.
class CurrentViewCanDisplayNews final : public INewsItemEligibilityRequirement {
public:
    // Whether the main menu is up with its story tab active; none counts as not.
    using StoryTabActive = std::function<bool()>;
    explicit CurrentViewCanDisplayNews(StoryTabActive storyTabActive) : _storyTabActive(std::move(storyTabActive)) {}
    bool IsMet(const MireloNewsItem& newsItem) override;
    static bool MightBeTransitioning();

private:
    StoryTabActive _storyTabActive;
};

} // namespace Talvorin
