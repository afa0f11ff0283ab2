#pragma once

#include <functional>

#include "liveops/news/INewsPopupViewHistory.h"

namespace Talvorin {

// The last showing of each category, as a round-trip time text under the category's key.
class PlayerPrefsNewsPopupViewHistory final : public INewsPopupViewHistory {
public:
    explicit PlayerPrefsNewsPopupViewHistory(std::function<Runtime::DateTime()> getCurrentTime)
        : _getCurrentTime(std::move(getCurrentTime)) {}
    void RecordCategoryJustSeen(TitleNewsCategory newType) override;
    // A missing, empty or unreadable text is the minimum date-time.
    Runtime::DateTime GetLastTimeCategorySeen(TitleNewsCategory newType) override;
    Runtime::DateTime Now() const { return _getCurrentTime ? _getCurrentTime() : Runtime::DateTime::MinValue; }

private:
    std::function<Runtime::DateTime()> _getCurrentTime;
};

} // namespace Talvorin
