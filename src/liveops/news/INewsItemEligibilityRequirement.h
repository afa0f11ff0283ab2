#pragma once

namespace Talvorin {

struct MireloNewsItem;

// A test whether a news item may show now.
class INewsItemEligibilityRequirement {
public:
    virtual ~INewsItemEligibilityRequirement() = default;
    virtual bool IsMet(const MireloNewsItem& newsItem) = 0;
};

} // namespace Talvorin
