#pragma once
// A horizontal strip of equally wide pages the player swipes through; a fast release moves
// one page in the swipe's direction, a slow one settles on the nearest page. An animated page
// change blocks screen input until it ends, however it ends.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class CanvasScaler;
class LayoutElement;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class UIPageSwiper : public Engine::Cloneable<UIPageSwiper>,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::RectTransform> pageGroup;
    std::vector<Engine::Ref<Engine::LayoutElement>> pages;
    float pageTransitionTime = 0.3f;
    // Canvas units per second.
    float transitionThreshold = 1000.0f;
    Engine::Ref<Engine::CanvasScaler> scaler;
    std::vector<Engine::Ref<Engine::CanvasGroup>> canvasGroups;
    int currentPage = -1;
    // (start, from, to): true when a change starts, false when it ends.
    Engine::Event<bool, int, int> pageTransition;
    // The strip's position in pages.
    Engine::Event<float> onDrag;
    bool isTransitioning = false;
    bool dragging = false;
    float xMax = 0.0f;
    float xPrev = 0.0f;
    float vxPrev = 0.0f;
    float dragRatio = 1.0f;

    UIPageSwiper() = default;
    UIPageSwiper(const UIPageSwiper& other);

    void TransitionToPage(int pageIndex, bool bInstant, bool emitEvent);
    void AllowSwipe(bool allow);
    bool SwipeAllowed() const { return mAllowSwipe; }
    int CurrentPage() const { return currentPage; }
    bool IsTransitioning() const { return isTransitioning; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void FindCanvasGroups();
    float PageWidth() const;
    float StripX() const;
    void SetStripX(float x);
    void ApplyDragPosition();
    void SetPageAlphas(int page);
    void ReleaseInputBlock();

    bool mAllowSwipe = true;
    bool mBlocking = false;
    int mBlockToken = 0;
    Engine::Tween mTween;
};

} // namespace Talvorin
