/*
 * Declares the news popup service and the parts a caller may supply to it. The history, provider,
 * presenter and cooldown live as long as the service and are shared by its passes, while the
 * requirement chain is built anew for each pass from the caller's audience filter.
 */
#pragma once

#include <memory>

#include "core/seams/INewsPopupsService.h"
#include "liveops/news/CooldownTimer.h"
#include "liveops/news/CurrentViewCanDisplayNews.h"
#include "liveops/news/INewsItemEligibilityRequirement.h"
#include "liveops/news/MireloNewsPresenter.h"
#include "liveops/news/PlayerPrefsNewsPopupViewHistory.h"
#include "liveops/news/PlayfabNewsProvider.h"

namespace Talvorin {

// One pass: fetch the news, show the items the requirement chain allows, start the cooldown.
class PlayFabNewsPopupService final : public INewsPopupsService {
public:
    // The constructor has no default period, so a caller wanting this one has to pass it as a
    // TimeSpan.
    static constexpr double kDefaultCooldownSeconds = 15.0;

    struct Parts {
        std::shared_ptr<IMireloNewsProvider> provider;
        MireloNewsPresenter::ShowDialog showDialog;
        CurrentViewCanDisplayNews::StoryTabActive storyTabActive;
        std::shared_ptr<INewsItemEligibilityRequirement> customRequirements;
    };

    PlayFabNewsPopupService(Runtime::TimeSpan cooldownPeriod, Parts parts);

    void ResetCooldown() override { _cooldown.Reset(); }
    Engine::Task<void> DisplayNewsPopupsToUser(AudienceFilter filter) override;
    bool HasSeenThisSession() const { return *_hasSeenThisSession; }

private:
    std::shared_ptr<INewsItemEligibilityRequirement> _customNewsRequirements;
    // Has to stay declared before _newsPresenter, whose initializer reads it: members are built in
    // declaration order.
    std::shared_ptr<INewsPopupViewHistory> _history;
    std::shared_ptr<IMireloNewsProvider> _newsProvider;
    std::shared_ptr<MireloNewsPresenter> _newsPresenter;
    CooldownTimer _cooldown;
    // Shared with each pass's already-seen check, which keeps its own reference to the flag.
    std::shared_ptr<bool> _hasSeenThisSession = std::make_shared<bool>(false);
    CurrentViewCanDisplayNews::StoryTabActive mStoryTabActive;
};

} // namespace Talvorin
