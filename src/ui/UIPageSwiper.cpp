/*
 * Slides a strip of pages sideways and cross-fades them, either under a drag or by a tween. OnDrag
 * moves the strip, LateUpdate samples its speed, and OnEndDrag picks a page from position and
 * speed and hands it to TransitionToPage. The strip's x is the shared state: page i rests at -i
 * times the page width, and the fading alphas are worked out from it. While a tween runs, input is
 * blocked by a token that has to be given back however the tween ends.
 */
#include "ui/UIPageSwiper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIHost.h"

#include <cmath>

namespace Talvorin {

// Copies the setup only. Drag state, tween and block token stay with the original, and the canvas
// groups are looked up again in Awake.
UIPageSwiper::UIPageSwiper(const UIPageSwiper& other)
    : Engine::Cloneable<UIPageSwiper>(other), pageGroup(other.pageGroup), pages(other.pages),
      pageTransitionTime(other.pageTransitionTime), transitionThreshold(other.transitionThreshold),
      scaler(other.scaler) {}

void UIPageSwiper::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(pageGroup, scaler);
    for (auto& page : pages) {
        visitor.Visit(page);
    }
    for (auto& group : canvasGroups) {
        visitor.Visit(group);
    }
}

void UIPageSwiper::Awake() { FindCanvasGroups(); }

void UIPageSwiper::FindCanvasGroups() {
    canvasGroups.clear();
    for (auto& page : pages) {
        // A missing page still adds an entry, so indices here match those in pages.
        canvasGroups.emplace_back(page ? page->GetComponent<Engine::CanvasGroup>() : nullptr);
    }
}

void UIPageSwiper::Start() {
    // Pages given after the component was added (a live layout rather than a template).
    if (canvasGroups.size() != pages.size()) {
        FindCanvasGroups();
    }
    isTransitioning = false;
    xMax = pages.empty() ? 0.0f : PageWidth() * static_cast<float>(pages.size() - 1);
    Engine::Vector2 screen = Engine::Canvas::ScreenSize();
    if (scaler && scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0) {
        // Blends the two screen-to-reference ratios: 1080 x 2400 against 1080 x 1920 gives 1 and
        // 1.25, and a match of 0.5 makes 1.125.
        dragRatio = Engine::Mathf::LerpUnclamped(screen.x / scaler->referenceResolution.x,
                                                 screen.y / scaler->referenceResolution.y, scaler->matchWidthOrHeight);
    }
}

// The first page's width stands for all pages when positions are worked out.
float UIPageSwiper::PageWidth() const { return pages.empty() || !pages[0] ? 0.0f : pages[0]->preferredWidth(); }

float UIPageSwiper::StripX() const { return pageGroup ? pageGroup->anchoredPosition().x : 0.0f; }

void UIPageSwiper::SetStripX(float x) {
    if (pageGroup) {
        pageGroup->SetAnchoredPosition({x, pageGroup->anchoredPosition().y});
    }
}

void UIPageSwiper::ApplyDragPosition() {
    float width = PageWidth();
    if (pages.empty() || width <= 0.0f) {
        return;
    }
    // The page position as a fraction: with pages 1000 wide, x = -1250 gives q = 1.25, so page 1
    // gets alpha 0.75, page 2 gets 0.25 and the others 0.
    float q = Engine::Mathf::Clamp(-StripX() / width, 0.0f, static_cast<float>(pages.size() - 1));
    for (std::size_t i = 0; i < canvasGroups.size(); ++i) {
        if (canvasGroups[i]) {
            canvasGroups[i]->alpha = Engine::Mathf::Clamp01(1.0f - std::fabs(q - static_cast<float>(i)));
        }
    }
    onDrag.Invoke(q);
}

void UIPageSwiper::SetPageAlphas(int page) {
    for (std::size_t i = 0; i < canvasGroups.size(); ++i) {
        if (canvasGroups[i]) {
            canvasGroups[i]->alpha = static_cast<int>(i) == page ? 1.0f : 0.0f;
        }
    }
}

void UIPageSwiper::AllowSwipe(bool allow) {
    mAllowSwipe = allow;
    if (!allow) {
        dragging = false;
    }
}

void UIPageSwiper::LateUpdate() {
    if (!mAllowSwipe || !dragging) {
        return;
    }
    float dt = Engine::Time::UnscaledDeltaTime();
    // A frame without elapsed time would divide by zero in the speed.
    if (dt <= 0.0f) {
        return;
    }
    float x = StripX();
    // Smooths the speed: a frame of 0.02 moves it a fifth of the way towards the newest sample.
    // Leftward movement is negative.
    vxPrev = Engine::Mathf::Lerp(vxPrev, (x - xPrev) / dt, dt * 10.0f);
    xPrev = x;
}

void UIPageSwiper::OnBeginDrag(Engine::PointerEventData&) {
    if (!mAllowSwipe || pages.empty()) {
        return;
    }
    xPrev = StripX();
    dragging = true;
}

void UIPageSwiper::OnDrag(Engine::PointerEventData& data) {
    if (!mAllowSwipe || !dragging) {
        return;
    }
    // Turns screen pixels into strip units: at a ratio of 1.125, a drag of 90 pixels moves the
    // strip by 80.
    SetStripX(StripX() + data.delta.x / (dragRatio > 0.0f ? dragRatio : 1.0f));
    ApplyDragPosition();
}

void UIPageSwiper::OnEndDrag(Engine::PointerEventData&) {
    if (!mAllowSwipe || !dragging) {
        return;
    }
    dragging = false;
    if (pages.empty()) {
        return;
    }
    float x = StripX();
    int nearest = 0;
    float best = 0.0f;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        float width = pages[i] ? pages[i]->preferredWidth() : 0.0f;
        // At x = -1250 with pages 1000 wide the distances are 1250, 250 and 750, so page 1 is
        // nearest.
        float distance = std::fabs(width * static_cast<float>(i) + x);
        if (i == 0 || distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    int target = nearest;
    // A fast leftward release goes one page past the nearest, a fast rightward one goes one page
    // back; the clamp below holds both within the list.
    if (vxPrev < -transitionThreshold) {
        target = nearest + 1;
    } else if (vxPrev > transitionThreshold) {
        target = nearest - 1;
    }
    target = Engine::Mathf::Clamp(target, 0, static_cast<int>(pages.size()) - 1);
    vxPrev = 0.0f;
    TransitionToPage(target, false, true);
}

void UIPageSwiper::TransitionToPage(int pageIndex, bool bInstant, bool emitEvent) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) {
        return;
    }
    float targetX = -(PageWidth() * static_cast<float>(pageIndex));
    // Already the current page, as after a short drag: the strip snaps back at once, with no tween
    // and no event.
    if (pageIndex == currentPage) {
        SetStripX(targetX);
        SetPageAlphas(pageIndex);
        return;
    }
    int from = currentPage;
    // Must come before isTransitioning is set, because the old tween's kill handler clears that
    // flag.
    mTween.Kill();
    ReleaseInputBlock();
    isTransitioning = true;
    if (emitEvent) {
        // Listeners hear of the start while currentPage still holds the old page.
        pageTransition.Invoke(true, from, pageIndex);
    }
    currentPage = pageIndex;
    if (bInstant) {
        isTransitioning = false;
        SetStripX(targetX);
        if (emitEvent) {
            pageTransition.Invoke(false, from, pageIndex);
        }
        SetPageAlphas(pageIndex);
        return;
    }
    mBlockToken = UIHost::Get()->RequestBlockInput();
    mBlocking = true;
    mTween =
        Engine::Tweens::To([this] { return StripX(); }, [this](float x) { SetStripX(x); }, targetX, pageTransitionTime)
            .SetTarget(this)
            .OnUpdate([this] { ApplyDragPosition(); })
            .OnComplete([this, from, pageIndex, emitEvent] {
                // The flag and the input block are cleared first, so listeners to the end event
                // find the swiper at rest.
                isTransitioning = false;
                ReleaseInputBlock();
                if (emitEvent) {
                    pageTransition.Invoke(false, from, pageIndex);
                }
                SetPageAlphas(pageIndex);
            })
            .OnKill([this] {
                // Killed before its end (or after OnComplete): never leave input blocked.
                isTransitioning = false;
                ReleaseInputBlock();
            });
}

void UIPageSwiper::ReleaseInputBlock() {
    // Completion, kill and disable can all arrive here for the same tween; the flag lets the token
    // go back only once.
    if (mBlocking) {
        mBlocking = false;
        UIHost::Get()->RequestUnblockInput(mBlockToken);
    }
}

void UIPageSwiper::OnDisable() {
    // Stops the tween where it is; the strip is not moved on to the target page.
    mTween.Kill();
    ReleaseInputBlock();
    isTransitioning = false;
}

void UIPageSwiper::OnDestroy() { ReleaseInputBlock(); }

} // namespace Talvorin
