/*
 * Ties a UI button to the rewarded-video manager: clicks go out through OnClicked and Refresh sets
 * visibility.
 */
#include "VideoAdButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "liveops/ads/VideoAds.h"

namespace Talvorin {

VideoAdButton::VideoAdButton(Engine::Button& button) : mButton(&button) {
    mButton->onClick.AddListener([this] {
        OnClicked.Invoke();
        VideoAds::Instance().ShowVideoAd();
    });
}

Engine::Task<void> VideoAdButton::Refresh() {
    if (mButton)
        mButton->gameObject().SetActive(VideoAds::Instance().CanShowRewardVideoAd());
    co_return;
}

// The click listener holds this object's address, so it must be removed before the object goes.
void VideoAdButton::Dispose() {
    if (mButton)
        mButton->onClick.RemoveAllListeners();
    mButton = nullptr;
}

} // namespace Talvorin
