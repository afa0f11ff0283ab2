/*
 * Shows the current page by the opacity of a row of diamonds, and moves a separate indicator
 * between locators. Opacity can be set for a whole page or blended from a fractional position,
 * while the indicator either jumps or glides with a fade. Empty slots are skipped.
 */
#include "ui/UISwipeIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Utils.h"

#include <cmath>

namespace Talvorin {

void UISwipeIndicator::Awake() {
    if (!indicators && indicatorCanvasGroup) {
        indicators = indicatorCanvasGroup->GetComponent<Engine::RectTransform>();
    }
}

void UISwipeIndicator::VisitReferences(Engine::ReferenceVisitor& visitor) {
    for (auto& d : diamonds) {
        visitor.Visit(d);
    }
    for (auto& l : locators) {
        visitor.Visit(l);
    }
    visitor.Visit(indicatorCanvasGroup, indicators);
}

void UISwipeIndicator::SetActivePage(int page) {
    for (std::size_t i = 0; i < diamonds.size(); ++i) {
        if (diamonds[i]) {
            Utils::TL_SetImageAlpha(*diamonds[i], static_cast<int>(i) == page ? 1.0f : inactiveAlpha);
        }
    }
}

void UISwipeIndicator::SetNormalizedAlpha(float x) {
    for (std::size_t i = 0; i < diamonds.size(); ++i) {
        if (diamonds[i]) {
            // Opacity falls off over one page: at x = 1.25 diamond 1 gets p = 0.75 and diamond 2
            // gets 0.25, so with an inactive alpha of 0.85 they show 0.9625 and 0.8875.
            float p = Engine::Mathf::Clamp01(1.0f - std::fabs(x - static_cast<float>(i)));
            Utils::TL_SetImageAlpha(*diamonds[i], inactiveAlpha + p * (1.0f - inactiveAlpha));
        }
    }
}

void UISwipeIndicator::SetIndicatorPositionFromLocator(int index) {
    if (index < 0 || index >= static_cast<int>(locators.size()) || !locators[static_cast<std::size_t>(index)] ||
        !indicators) {
        return;
    }
    indicators->SetAnchoredPosition(locators[static_cast<std::size_t>(index)]->anchoredPosition());
}

void UISwipeIndicator::SetIndicatorPositionFromLocatorTween(int index, float duration) {
    if (index < 0 || index >= static_cast<int>(locators.size()) || !locators[static_cast<std::size_t>(index)] ||
        !indicators) {
        return;
    }
    // A move still running would compete with the new one for the position.
    Engine::Tweens::Kill(indicators.Get());
    Engine::DOAnchorPos(*indicators, locators[static_cast<std::size_t>(index)]->anchoredPosition(), duration);
    if (indicatorCanvasGroup) {
        Engine::Tweens::Kill(indicatorCanvasGroup.Get());
        // For a duration of 0.3 the group fades out for 0.1 and in for 0.1, so it is opaque again
        // before the move ends. The target lets the next call's kill find the sequence.
        Engine::Tweens::Sequence()
            .Append(Engine::DOFade(*indicatorCanvasGroup, 0.0f, duration / 3.0f))
            .Append(Engine::DOFade(*indicatorCanvasGroup, 1.0f, duration / 3.0f))
            .SetTarget(indicatorCanvasGroup.Get());
    }
}

} // namespace Talvorin
