#pragma once

#include "liveops/news/INewsItemEligibilityRequirement.h"

namespace Talvorin {

// Any build (0 or less), or the content build in use.
class NewsCanBeDisplayedOnThisBuild final : public INewsItemEligibilityRequirement {
public:
    bool IsMet(const MireloNewsItem& newsItem) override;
};

} // namespace Talvorin
