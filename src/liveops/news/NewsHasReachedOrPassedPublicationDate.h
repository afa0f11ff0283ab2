#pragma once

#include "liveops/news/INewsItemEligibilityRequirement.h"

namespace Talvorin {

// Published: a time stamp, not later than the server clock.
class NewsHasReachedOrPassedPublicationDate final : public INewsItemEligibilityRequirement {
public:
    bool IsMet(const MireloNewsItem& newsItem) override;
};

} // namespace Talvorin
