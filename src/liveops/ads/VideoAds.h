#pragma once
// The rewarded video ads of the story home: whether the button shows, the first-time
// explanation, and the loot box a watched video pays.

#include <functional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "foundation/Seam.h"
#include "liveops/ads/IVideoAdLootBoxes.h"
#include "ui/ModalButton.h"

namespace Talvorin {

class VideoAds {
public:
    static constexpr const char* kPlacement = "DefaultRewardedVideo";
    static constexpr const char* kTutorialKey = "ShownVidAdTutorial";

    // The explanation and the claim dialogs; tests answer them.
    struct Dialogs {
        std::function<Engine::Task<ModalButton>(const std::string& text)> explanation;
        std::function<Engine::Task<ModalButton>(const std::string& description)> claim;
    };

    static Seam<IVideoAdLootBoxes>& LootBoxes();
    static VideoAds& Instance();

    // Subscribes to the ad SDK's rewarded-video events.
    void Start();
    void SetDialogs(Dialogs dialogs) { mDialogs = std::move(dialogs); }

    bool CanShowRewardVideoAd() const;
    std::string getLootBoxRewardAmount() const;
    // "app.videoadrewardmsg" with the amount, or "app.videoadrewardmsgoffline".
    std::string RewardLabel() const;
    // Returns at once; the flow runs on.
    void ShowVideoAd();
    Engine::Task<void> ShowVideoAdFlow();
    void ShowVideoAdPlacement(const std::string& placement);
    Engine::Task<void> GetReward(std::string rewardName);

    Engine::Event<> onShouldRefreshVideoAdButton;

private:
    Dialogs mDialogs;
};

} // namespace Talvorin
