#pragma once
// The diamonds under a page swiper: the page in view is opaque, the others faded; an
// indicator can also move between per-page locators.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class UISwipeIndicator : public Engine::Cloneable<UISwipeIndicator> {
public:
    std::vector<Engine::Ref<Engine::Image>> diamonds;
    float inactiveAlpha = 0.85f;
    std::vector<Engine::Ref<Engine::RectTransform>> locators;
    Engine::Ref<Engine::CanvasGroup> indicatorCanvasGroup;
    Engine::Ref<Engine::RectTransform> indicators;

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // A page out of range leaves every diamond faded.
    void SetActivePage(int page);
    void SetNormalizedAlpha(float x);
    // Out-of-range locators are ignored.
    void SetIndicatorPositionFromLocator(int index);
    void SetIndicatorPositionFromLocatorTween(int index, float duration);
};

} // namespace Talvorin
