#pragma once
// The widgets showcase: plays its timeline once on opening (spinner, swiper, coins, accordion)
// and then rests, every widget still live.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class Accordion;
class AltRowPanelWidget;
class SuperToggleGroup;
class TweenSpinner;
class UIPageSwiper;
class UISwipeIndicator;

class DebugWidgetsScreen : public Engine::Cloneable<DebugWidgetsScreen> {
public:
    static constexpr float kSpinAt = 1.0f;
    static constexpr float kSpinSeconds = 2.0f;
    static constexpr float kSwipeAt = 3.5f;
    static constexpr float kCoinsAt = 4.5f;
    static constexpr float kOpenThreeAt = 6.0f;
    static constexpr float kRestAt = 8.0f;

    Engine::Ref<Accordion> accordion;
    Engine::Ref<TweenSpinner> spinner;
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<AltRowPanelWidget> rows;
    Engine::Ref<UIPageSwiper> swiper;
    Engine::Ref<UISwipeIndicator> indicator;
    Engine::Ref<SuperToggleGroup> toggles;
    Engine::Ref<Engine::Button> coinsButton;
    Engine::Ref<Engine::RectTransform> coinSource;
    // Past the timeline.
    bool resting = false;

    static void BuildScene();

    void Start() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void Spin();
    // Coins from the button into the header's coin counter, a spark at each arrival.
    void FlyCoins();

private:
    Engine::Routine Showcase();
};

} // namespace Talvorin
