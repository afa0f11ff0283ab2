/*
 * Holds the last time each news category was seen: the presenter writes it, the eligibility check
 * reads it.
 */
#pragma once

#include "liveops/news/NewsEnums.h"
#include "runtime/DateTime.h"

namespace Talvorin {

class INewsPopupViewHistory {
public:
    virtual ~INewsPopupViewHistory() = default;
    virtual void RecordCategoryJustSeen(TitleNewsCategory newType) = 0;
    virtual Runtime::DateTime GetLastTimeCategorySeen(TitleNewsCategory newType) = 0;
};

} // namespace Talvorin
