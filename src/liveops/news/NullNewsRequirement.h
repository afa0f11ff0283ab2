/*
 * Accepts every item, so a requirement chain can hold it where no custom rule was given.
 */
#pragma once

#include "liveops/news/INewsItemEligibilityRequirement.h"

namespace Talvorin {

class NullNewsRequirement final : public INewsItemEligibilityRequirement {
public:
    bool IsMet(const MireloNewsItem&) override { return true; }
};

} // namespace Talvorin
