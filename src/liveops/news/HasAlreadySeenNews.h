#pragma once

#include <functional>
#include <memory>

#include "liveops/news/INewsItemEligibilityRequirement.h"
#include "liveops/news/INewsPopupViewHistory.h"

namespace Talvorin {

// Met when the item's category was not seen recently enough for its display frequency.
class HasAlreadySeenNews final : public INewsItemEligibilityRequirement {
public:
    HasAlreadySeenNews(std::shared_ptr<INewsPopupViewHistory> history, std::function<bool()> hasSeenThisSession)
        : _history(std::move(history)), _hasSeenThisSession(std::move(hasSeenThisSession)) {}
    bool IsMet(const MireloNewsItem& newsItem) override;

private:
    std::shared_ptr<INewsPopupViewHistory> _history;
    std::function<bool()> _hasSeenThisSession;
};

} // namespace Talvorin
