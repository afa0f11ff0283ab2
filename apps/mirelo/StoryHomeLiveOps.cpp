/*
 * Implements the story home's live-operations interface by forwarding to the ad manager, the video
 * button and the cross-promotion factory.
 */
#include "StoryHomeLiveOps.h"

#include "VideoAdButton.h"
#include "engine/core/Tasks.h"
#include "liveops/ads/VideoAds.h"
#include "liveops/promo/CrossPromoModalFactory.h"

namespace Talvorin {

std::shared_ptr<IVideoAdButton> StoryHomeLiveOps::CreateVideoAdButton(Engine::Button& button) {
    return std::make_shared<VideoAdButton>(button);
}

Engine::Subscription StoryHomeLiveOps::OnShouldRefreshVideoAdButton(std::function<void()> refresh) {
    return VideoAds::Instance().onShouldRefreshVideoAdButton.Listen(std::move(refresh));
}

// The modal's creation runs as a task nobody waits for, so the caller gets no result.
void StoryHomeLiveOps::ShowCrossPromo(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Forget(CrossPromoModalFactory().Create(std::move(sprite)));
}

} // namespace Talvorin
