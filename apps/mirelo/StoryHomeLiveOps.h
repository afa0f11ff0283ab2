#pragma once
// The story home's video ads and cross-promotion, from the live-operations layer.

#include "story/IStoryHomeLiveOps.h"

namespace Talvorin {

class StoryHomeLiveOps final : public IStoryHomeLiveOps {
public:
    std::shared_ptr<IVideoAdButton> CreateVideoAdButton(Engine::Button& button) override;
    Engine::Subscription OnShouldRefreshVideoAdButton(std::function<void()> refresh) override;
    void ShowCrossPromo(std::shared_ptr<Engine::Sprite> sprite) override;
};

} // namespace Talvorin
