/*
 * Runs a rewarded video from the button to the payout. Start hands the ad SDK its event handlers
 * and placement; ShowVideoAd then explains the ads first, if needed, and asks the SDK to play. The
 * reward does not come back through that flow: the SDK's rewarded event starts GetReward, which
 * rolls, grants and describes a loot box and waits for the claim. Availability changes and a
 * pressed claim button both raise onShouldRefreshVideoAdButton. Start has to run before the SDK's
 * events can reach this code.
 */
#include "liveops/ads/VideoAds.h"

#include "account/PlayFabManager.h"

#include <memory>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Logger.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "runtime/Format.h"
#include "sdk/ironsource/IronSource.h"
#include "ui/GameOverlay.h"
#include "ui/MenuMusic.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {
namespace {

std::string Text(const char* key) {
    auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : std::string(key);
}

Engine::Task<ModalButton> ShowExplanation(const std::string& text) {
    ModalBuilder builder;
    builder.DescriptionUnlocalized(text).GreenButton0(ButtonType::Default, "app.videowatch").RedButton0("app.cancel");
    co_return co_await builder.ModalTask();
}

Engine::Task<ModalButton> ShowClaim(const std::string& description) {
    ModalBuilder builder;
    builder.Title("app.videoadtitle")
        .DescriptionUnlocalized(description)
        .GreenButton1(ButtonType::Default, "postcardprize.claim");
    co_return co_await builder.ModalTask();
}

class LootBoxClaimedEvent final : public CustomAnalytic {
public:
    explicit LootBoxClaimedEvent(const std::string& contentId) : CustomAnalytic("lootbox_claimed_event") {
        AddAttribute("content_id", contentId);
    }
};

} // namespace

Seam<IVideoAdLootBoxes>& VideoAds::LootBoxes() {
    static auto& seam = Seam<IVideoAdLootBoxes>::Create<NullVideoAdLootBoxes>("Talvorin.VideoAds.LootBoxes");
    return seam;
}

VideoAds& VideoAds::Instance() {
    static VideoAds* ads = [] {
        auto* a = new VideoAds();
        // The instance is never deleted; a reset drops its dialogs and subscribers and keeps the
        // object.
        Engine::ResetRegistry::Register("Talvorin.VideoAds", [a] {
            a->mDialogs = {};
            a->onShouldRefreshVideoAdButton.Clear();
        });
        return a;
    }();
    return *ads;
}

void VideoAds::Start() {
    IronSource::RewardedVideoEvents events;
    events.opened = [] { MenuMusic::Stop(); };
    events.closed = [] { MenuMusic::PlayMainMenuTheme(); };
    events.availabilityChanged = [](bool) { Instance().onShouldRefreshVideoAdButton.Invoke(); };
    events.rewarded = [](const IronSource::IronSourcePlacement& placement) {
        // GetReward waits for a dialog, so it is started without being awaited inside the SDK's
        // callback.
        Engine::Forget(Instance().GetReward(placement.rewardName));
    };
    IronSource::Agent::SetEvents(std::move(events));
    IronSource::Agent::SetPlacement({LiveOpsSettings::Current().adPlacementRewardName, 1, kPlacement});
}

bool VideoAds::CanShowRewardVideoAd() const {
    // While PlayerSegments is empty the answer is false, and has_value stands first so the segment
    // check is not reached without them.
    return PlayFabManager::PlayerSegments.has_value() &&
           PlayFabManager::PlayerIsInSegment(LiveOpsSettings::Current().rewardedAdsSegmentId) &&
           IronSource::Agent::isRewardedVideoAvailable() &&
           !IronSource::Agent::isRewardedVideoPlacementCapped(kPlacement);
}

// The box's budget, not a rolled result; empty when the placement is unknown or its reward name
// selects no box.
std::string VideoAds::getLootBoxRewardAmount() const {
    const auto placement = IronSource::Agent::getPlacementInfo(kPlacement);
    if (!placement)
        return {};
    const auto box = LootBoxes()->GetLootBox(placement->rewardName);
    return box ? std::to_string(box->mBudget) : std::string();
}

std::string VideoAds::RewardLabel() const {
    if (!IronSource::Agent::getPlacementInfo(kPlacement))
        return Text("app.videoadrewardmsgoffline");
    return Runtime::Format(Text("app.videoadrewardmsg"), getLootBoxRewardAmount());
}

void VideoAds::ShowVideoAd() { Engine::Forget(ShowVideoAdFlow()); }

Engine::Task<void> VideoAds::ShowVideoAdFlow() {
    if (Engine::PlayerPrefs::GetInt(kTutorialKey) != 0) {
        ShowVideoAdPlacement(kPlacement);
        co_return;
    }
    const std::string text = Runtime::Format(Text("app.videotutorial"), getLootBoxRewardAmount());
    // A local copy: it outlives the wait even if SetDialogs or a reset replaces mDialogs
    // meanwhile.
    const auto explain = mDialogs.explanation ? mDialogs.explanation : decltype(mDialogs.explanation)(&ShowExplanation);
    const ModalButton answer = co_await explain(text);
    if (answer != ModalButton::GreenButton0)
        co_return;
    // Saved only after the green button, so a player who declines gets the explanation again next
    // time.
    Engine::PlayerPrefs::SetInt(kTutorialKey, 1);
    ShowVideoAdPlacement(kPlacement);
}

void VideoAds::ShowVideoAdPlacement(const std::string& placement) {
    // Checked right before showing, since availability or the cap can change while the explanation
    // is open.
    if (IronSource::Agent::isRewardedVideoAvailable() && !IronSource::Agent::isRewardedVideoPlacementCapped(placement))
        IronSource::Agent::showRewardedVideo(placement);
}

// rewardName is taken by value: this coroutine outlives the SDK callback whose placement it came
// from.
Engine::Task<void> VideoAds::GetReward(std::string rewardName) {
    const auto box = LootBoxes()->GetLootBox(rewardName);
    if (!box) {
        Logger::LogError("No LootBoxItem for set \"" + rewardName +
                         "\"! Make sure the loot box tuning data is correct!");
        co_return;
    }
    // Rolled once, so the grant and the claim text speak of the same rewards.
    const auto rewards = LootBoxes()->Roll(*box);
    // The coins and keys granted next wait with their banners until the claim.
    if (auto* header = GameOverlay::Instance())
        header->PauseCoinEvents();
    // The content id joins both names: reward "Daily" paying box "Small" is recorded as
    // "Daily_Small".
    LootBoxClaimedEvent claimed(rewardName + "_" + box->mName);
    AnalyticsSystem::RecordEvent(claimed);
    // Granted before the claim is shown, so closing that dialog another way does not lose the
    // rewards; the button decides just the refresh.
    LootBoxes()->Grant(rewards);
    const std::string description = LootBoxes()->Describe(rewards);
    const auto claim = mDialogs.claim ? mDialogs.claim : decltype(mDialogs.claim)(&ShowClaim);
    const ModalButton answer = co_await claim(description);
    // Whatever closed the claim, the header's wallet must not stay paused.
    if (auto* header = GameOverlay::Instance())
        header->ResumeCoinEvents();
    if (answer == ModalButton::GreenButton1)
        onShouldRefreshVideoAdButton.Invoke();
}

} // namespace Talvorin
