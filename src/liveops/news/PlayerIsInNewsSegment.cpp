#include "liveops/news/PlayerIsInNewsSegment.h"

#include "account/PlayFabManager.h"
#include "liveops/news/MireloNewsItem.h"

namespace Talvorin {

bool PlayerIsInNewsSegment::IsMet(const MireloNewsItem& newsItem) {
    if (newsItem.Segment.empty())
        return true;
    // An unknown name, or segments not read yet, give an empty id: not met.
    const std::string id = PlayFabManager::GetPlayerSegmentId(newsItem.Segment);
    return !id.empty() && PlayFabManager::PlayerIsInSegment(id);
}

} // namespace Talvorin
