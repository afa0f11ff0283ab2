#pragma once

#include "liveops/news/INewsItemEligibilityRequirement.h"

namespace Talvorin {

// Everyone when the item names no segment; else only members of that backend segment.
class PlayerIsInNewsSegment final : public INewsItemEligibilityRequirement {
public:
    bool IsMet(const MireloNewsItem& newsItem) override;
};

} // namespace Talvorin
