#include "liveops/news/PlayerIsInNewsSegment.h"

#include "core/bundles/AssetBundleMan.h"
#include "liveops/news/MireloNewsItem.h"

namespace Talvorin {

bool PlayerIsInNewsSegment::IsMet(const MireloNewsItem& newsItem) {
    if (newsItem.Segment.empty())
        return true;
    // PENDING(accounts): the segment name to id lookup lives with the player's segments.
    return AssetBundleMan::ContentBackend()->PlayerIsInSegment(newsItem.Segment);
}

} // namespace Talvorin
