/*
 * Runs one news pass: it leaves at once during the cooldown, otherwise builds the requirement
 * chain, fetches the items, has them presented, and then starts the cooldown and marks the
 * session. The presenter and the chain's already-seen check are given the same view history
 * object.
 */
#include "liveops/news/PlayFabNewsPopupService.h"

#include "core/seams/ServerTimeSource.h"
#include "liveops/news/CompositeNewsItemEligibilityRequirement.h"
#include "liveops/news/HasAlreadySeenNews.h"
#include "liveops/news/NewsCanBeDisplayedOnThisBuild.h"
#include "liveops/news/NewsHasReachedOrPassedPublicationDate.h"
#include "liveops/news/NullNewsRequirement.h"
#include "liveops/news/PlayerIsInNewsSegment.h"

namespace Talvorin {
namespace {

// Wraps the caller's audience filter as a requirement so that it can join the chain. An empty
// filter accepts every audience.
class AudienceRequirement final : public INewsItemEligibilityRequirement {
public:
    explicit AudienceRequirement(INewsPopupsService::AudienceFilter filter) : mFilter(std::move(filter)) {}
    bool IsMet(const MireloNewsItem& item) override { return !mFilter || mFilter(item.Audience); }

private:
    INewsPopupsService::AudienceFilter mFilter;
};

} // namespace

// A provider or custom requirement left null gets a default here, so later code can use both
// without testing them.
PlayFabNewsPopupService::PlayFabNewsPopupService(Runtime::TimeSpan cooldownPeriod, Parts parts)
    : _customNewsRequirements(parts.customRequirements ? std::move(parts.customRequirements)
                                                       : std::make_shared<NullNewsRequirement>()),
      _history(std::make_shared<PlayerPrefsNewsPopupViewHistory>(
          [] { return ServerTimeSource::Clock()->GetCurrentServerTime(); })),
      _newsProvider(parts.provider ? std::move(parts.provider) : std::make_shared<PlayfabNewsProvider>()),
      _newsPresenter(std::make_shared<MireloNewsPresenter>(_history, std::move(parts.showDialog))),
      _cooldown(cooldownPeriod), mStoryTabActive(std::move(parts.storyTabActive)) {}

Engine::Task<void> PlayFabNewsPopupService::DisplayNewsPopupsToUser(AudienceFilter filter) {
    if (_cooldown.IsOnCooldown())
        co_return;
    // Copies the pointer, not the flag: the chain reads the value current when an item is tested.
    const auto seen = _hasSeenThisSession;
    auto chain = std::make_shared<CompositeNewsItemEligibilityRequirement>(
        std::vector<std::shared_ptr<INewsItemEligibilityRequirement>>{
            std::make_shared<HasAlreadySeenNews>(_history, [seen] { return *seen; }),
            std::make_shared<CurrentViewCanDisplayNews>(mStoryTabActive),
            std::make_shared<NewsHasReachedOrPassedPublicationDate>(),
            std::make_shared<NewsCanBeDisplayedOnThisBuild>(), std::make_shared<PlayerIsInNewsSegment>(),
            _customNewsRequirements, std::make_shared<AudienceRequirement>(std::move(filter))});
    // Each task is named before it is awaited: a temporary task awaited in place is freed twice.
    auto fetch = _newsProvider->Get();
    auto items = co_await fetch;
    auto present = _newsPresenter->Present(std::move(items), chain);
    co_await present;
    // The cooldown is counted from the end of the presentation, not from the call. The session
    // flag is set here too, so it does not change partway through this pass on this pass's own
    // account.
    _cooldown.Start();
    *_hasSeenThisSession = true;
}

} // namespace Talvorin
