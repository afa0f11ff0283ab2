#pragma once
// What the story home uses of the live side: its rewarded-video button and the refresh requests
// of the ad manager, and the cross-promotion dialog. The null form makes no ad button, never asks
// for a refresh and shows no dialog.

#include <functional>
#include <memory>

#include "engine/core/Subscription.h"
#include "story/IVideoAdButton.h"

namespace Engine {
class Button;
class Sprite;
} // namespace Engine

namespace Talvorin {

class IStoryHomeLiveOps {
public:
    virtual ~IStoryHomeLiveOps() = default;
    // None when there are no video ads.
    virtual std::shared_ptr<IVideoAdButton> CreateVideoAdButton(Engine::Button& button) = 0;
    virtual Engine::Subscription OnShouldRefreshVideoAdButton(std::function<void()> refresh) = 0;
    virtual void ShowCrossPromo(std::shared_ptr<Engine::Sprite> sprite) = 0;
};

class NullStoryHomeLiveOps final : public IStoryHomeLiveOps {
public:
    std::shared_ptr<IVideoAdButton> CreateVideoAdButton(Engine::Button&) override { return nullptr; }
    Engine::Subscription OnShouldRefreshVideoAdButton(std::function<void()>) override { return {}; }
    void ShowCrossPromo(std::shared_ptr<Engine::Sprite>) override {}
};

} // namespace Talvorin
