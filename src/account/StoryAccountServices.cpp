/*
 * Passes the story's two account requests on to PlayFabManager and TitleData, and keeps no state
 * of its own.
 */
#include "account/StoryAccountServices.h"

#include "account/PlayFabManager.h"
#include "account/TitleData.h"

namespace Talvorin {

void StoryAccountServices::RequestSegmentUpdate() { PlayFabManager::RequestSegmentUpdate(); }

std::optional<std::string> StoryAccountServices::ReleaseDatesText() {
    return TitleData::RecordText(TitleData::RELEASE_DATES_KEY);
}

} // namespace Talvorin
