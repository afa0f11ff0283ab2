#pragma once
// A vertical list of entries whose headers open and close their bodies with an animated
// height; opening one scrolls its header to the top of the list. Lives on the list's content
// object beside a vertical layout group, a content-size fitter and a SuperToggleGroup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/AccordionEntry.h"

#include <functional>
#include <vector>

namespace Engine {
class ContentSizeFitter;
class ScrollRect;
class VerticalLayoutGroup;
} // namespace Engine

namespace Talvorin {

class AccordionItemHeader;
class SuperToggleGroup;

class Accordion : public Engine::Cloneable<Accordion> {
public:
    std::vector<AccordionEntry> items;
    float animationTime = 0.3f;
    Engine::Ref<Engine::VerticalLayoutGroup> contentGroup;
    Engine::Ref<SuperToggleGroup> toggleGroup;
    Engine::Ref<Engine::ContentSizeFitter> contentSizeFitter;
    bool isInitialized = false;
    bool isSetup = false;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    std::function<void()> onSetupDone;

    Accordion() = default;
    // Entries belong to the instance that was set up.
    Accordion(const Accordion& other);

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void AddEntry(AccordionEntry entry) { items.push_back(std::move(entry)); }
    // None for an empty accordion.
    AccordionEntry* FirstEntry() { return items.empty() ? nullptr : &items.front(); }
    void ForEachEntry(const std::function<void(AccordionEntry&)>& callback);

    void Setup(std::function<void()> finishedSetupCB, bool disableHeaderToggle = false);
    void Reset(bool detachItems);
    void AnimateToTop(const AccordionItemHeader& header, float time);
    void ResetScroll(float pos);
    // 1 - the clamped inverse-lerp; an empty range answers 1 (the top).
    static float GetScrollPositionFromDist(float distFromTop, float viewPortHeight, float contentSize);
    float SpacingV() const;
    bool IsSetup() const { return isSetup; }
    void Initialize();

private:
    Engine::Routine FinishSetup();
    void OnEntryToggled(std::size_t index, bool on);
    void Unlisten(AccordionEntry& entry);
    float ViewportHeight() const;

    bool mSetupCalled = false;
    Engine::Tween mScrollTween;
};

} // namespace Talvorin
