/*
 * Switches a screen between two pages and tells a listener when a change starts and ends. A tap on
 * the page button and the owner's own calls both end in GoToPage, which records the new page,
 * shows or hides the two pages and, for an animated change, starts a sequence that marks the end.
 * The dots and the marker are not moved by a page change; the owner sets them through their own
 * calls.
 */
#include "dailies/TarotSwiper.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "narrative/Stage.h"

namespace Talvorin {

namespace {

// Position 0 puts the marker at x = -30, 0.5 at 0 and 1 at 30.
constexpr float kMarkerSpan = 60.0f;

} // namespace

void TarotSwiper::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(cardsPage, characterPage, pageButton, indicator, marker, activeDot0, activeDot1);
}

void TarotSwiper::Awake() {
    if (pageButton) {
        pageButton->onClick.AddListener([this] {
            if (swipeEnabled && !moving) {
                GoToPage(1 - page, true, true);
            }
        });
    }
    SetSwipeEnabled(swipeEnabled);
}

void TarotSwiper::OnDisable() {
    if (mMove.IsActive()) {
        // The sequence's callback clears `moving`; once it is killed the flag has to be cleared by
        // hand, or the page button would stay dead.
        mMove.Kill(false);
    }
    moving = false;
}

void TarotSwiper::SetSwipeEnabled(bool on) {
    swipeEnabled = on;
    if (pageButton) {
        pageButton->gameObject().SetActive(on);
    }
}

void TarotSwiper::Notify(bool start, int source, int target) const {
    if (onTransition) {
        onTransition(start, source, target);
    }
}

void TarotSwiper::ShowPage(int target, float duration) {
    if (cardsPage) {
        // Touch input switches at once even when the fade takes time, so cards that are fading out
        // take no more taps.
        cardsPage->blocksRaycasts = target == 0;
        if (duration <= 0.0f) {
            cardsPage->alpha = target == 0 ? 1.0f : 0.0f;
        } else {
            Engine::DOFade(*cardsPage, target == 0 ? 1.0f : 0.0f, duration);
        }
    }
    if (characterPage) {
        characterPage->SetShown(target == 1, duration, nullptr);
    }
}

void TarotSwiper::GoToPage(int target, bool animated, bool withEvent) {
    const int source = page;
    if (mMove.IsActive()) {
        mMove.Kill(false);
    }
    // Set before the handler is called, so Page() already gives the target while the move is still
    // running.
    page = target;
    if (!animated) {
        moving = false;
        ShowPage(target, 0.0f);
        if (withEvent) {
            Notify(false, source, target);
        }
        return;
    }
    moving = true;
    if (withEvent) {
        Notify(true, source, target);
    }
    ShowPage(target, kPageMove);
    mMove = Engine::Tweens::Sequence();
    mMove.AppendInterval(kPageMove);
    // Source and target are captured by value, so the end report names the same pair as the start
    // report.
    mMove.AppendCallback([this, source, target, withEvent] {
        moving = false;
        if (withEvent) {
            Notify(false, source, target);
        }
    });
}

void TarotSwiper::ShowIndicator(bool shown, int activePage) {
    if (indicator) {
        indicator->SetActive(shown);
    }
    if (activeDot0) {
        activeDot0->SetActive(activePage == 0);
    }
    if (activeDot1) {
        activeDot1->SetActive(activePage == 1);
    }
}

void TarotSwiper::MoveMarker(float position, float duration) {
    if (!marker) {
        return;
    }
    const Engine::Vector2 at{(position - 0.5f) * kMarkerSpan, marker->anchoredPosition().y};
    if (duration <= 0.0f) {
        marker->SetAnchoredPosition(at);
    } else {
        Engine::DOAnchorPos(*marker, at, duration);
    }
}

} // namespace Talvorin
