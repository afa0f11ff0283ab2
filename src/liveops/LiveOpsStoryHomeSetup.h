#pragma once
// The story home's set-up as the live side runs it: the tracking check (waited for), the news
// popups with the story home's audience filter, then the notification reminder.

#include <memory>

#include "core/seams/INewsPopupsService.h"
#include "core/seams/IStoryHomeSetup.h"

namespace Talvorin {

class EnableNotificationsPopup;

class LiveOpsStoryHomeSetup final : public IStoryHomeSetup {
public:
    explicit LiveOpsStoryHomeSetup(std::shared_ptr<EnableNotificationsPopup> reminder)
        : mReminder(std::move(reminder)) {}

    Engine::Task<void> RunHomeSetup() override;
    bool IsRunning() const override { return mRunning; }

    // The story home's news filter (PlayerIsEligibleForNews).
    static bool PlayerIsEligibleForNews(DisplayTitleNewsAudience audience);

private:
    Engine::Task<void> Run();

    std::shared_ptr<EnableNotificationsPopup> mReminder;
    bool mRunning = false;
};

} // namespace Talvorin
