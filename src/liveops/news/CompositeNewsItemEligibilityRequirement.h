#pragma once

#include <memory>
#include <vector>

#include "liveops/news/INewsItemEligibilityRequirement.h"

namespace Talvorin {

// Met when every requirement is; asks in order and stops at the first that is not met.
class CompositeNewsItemEligibilityRequirement final : public INewsItemEligibilityRequirement {
public:
    explicit CompositeNewsItemEligibilityRequirement(std::vector<std::shared_ptr<INewsItemEligibilityRequirement>> r)
        : _requirements(std::move(r)) {}
    bool IsMet(const MireloNewsItem& newsItem) override {
        for (const auto& requirement : _requirements)
            if (requirement && !requirement->IsMet(newsItem))
                return false;
        return true;
    }

private:
    std::vector<std::shared_ptr<INewsItemEligibilityRequirement>> _requirements;
};

} // namespace Talvorin
