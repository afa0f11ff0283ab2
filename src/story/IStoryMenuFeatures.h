#pragma once

#include "core/seams/INewsPopupsService.h"
#include "engine/core/Task.h"

namespace Talvorin {

// The live-operations features the story home hosts at every set-up after the prologue, each
// awaited before the next: the tracking-consent check, the rewarded-video button's refresh and
// the reminder to turn notifications on, with the news popups (the story home's audience test
// given) between the last two.
class IStoryMenuFeatures {
public:
    virtual ~IStoryMenuFeatures() = default;
    virtual Engine::Task<void> DisplayIDFA() = 0;
    virtual Engine::Task<void> RefreshVideoAdButton() = 0;
    virtual Engine::Task<void> DisplayNews(INewsPopupsService::AudienceFilter filter) = 0;
    virtual Engine::Task<void> TryNotificationPopup() = 0;
};

} // namespace Talvorin
