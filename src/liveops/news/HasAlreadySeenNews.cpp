/*
 * Returns true when the item may show, despite the class name.
 */
#include "liveops/news/HasAlreadySeenNews.h"

#include "core/seams/ServerTimeSource.h"
#include "liveops/news/MireloNewsItem.h"

namespace Talvorin {

bool HasAlreadySeenNews::IsMet(const MireloNewsItem& newsItem) {
    const Runtime::DateTime lastSeen = _history->GetLastTimeCategorySeen(newsItem.Category);
    switch (newsItem.Frequency) {
    // Compares with midnight of the server's day: seen yesterday at 23:59 allows it at 00:01, seen
    // today at 00:01 blocks it until tomorrow.
    case DisplayFrequency::Daily: return lastSeen < ServerTimeSource::Clock()->GetCurrentServerTime().Date();
    case DisplayFrequency::UponEachVisit: return !(_hasSeenThisSession && _hasSeenThisSession());
    case DisplayFrequency::Once: break;
    }
    // An item published after the category was last seen is new.
    return newsItem.Item.Timestamp > lastSeen;
}

} // namespace Talvorin
