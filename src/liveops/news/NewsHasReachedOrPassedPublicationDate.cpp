/*
 * Compares an item's timestamp with the server's clock rather than the device's.
 */
#include "liveops/news/NewsHasReachedOrPassedPublicationDate.h"

#include "core/seams/ServerTimeSource.h"
#include "liveops/news/MireloNewsItem.h"

namespace Talvorin {

bool NewsHasReachedOrPassedPublicationDate::IsMet(const MireloNewsItem& newsItem) {
    const auto stamp = newsItem.Item.Timestamp;
    // A stamp equal to the current time passes; MinValue fails before the clock is read.
    return stamp > Runtime::DateTime::MinValue && ServerTimeSource::Clock()->GetCurrentServerTime() >= stamp;
}

} // namespace Talvorin
