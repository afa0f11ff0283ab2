/*
 * Opens and closes an accordion body by driving two values over the same time: the layout
 * element's preferred size and the content's anchored y position. Collapse starts both through
 * SetHeight and AnimateContent, and SetHeight raises mHeightChanged at once or on every tween
 * update so that followers can read the new height. layoutHeight is the open height, so it has to
 * be filled, for instance by LastProcess, before an opening can reach the right size.
 */
#include "ui/AccordionItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Talvorin {

AccordionItem::AccordionItem(const AccordionItem& other)
    : Engine::Cloneable<AccordionItem>(other), layoutElement(other.layoutElement), layoutHeight(other.layoutHeight),
      layoutSize(other.layoutSize), rectTransform(other.rectTransform), contentTransform(other.contentTransform),
      canvasGroup(other.canvasGroup) {}

// Fills only empty references, so assigned ones are kept. Collapse and SetHeight call it too,
// which lets them run before Awake.
void AccordionItem::FindParts() {
    if (!layoutElement) {
        layoutElement = GetComponent<Engine::LayoutElement>();
    }
    if (!rectTransform) {
        rectTransform = GetComponent<Engine::RectTransform>();
    }
    if (!canvasGroup) {
        canvasGroup = GetComponent<Engine::CanvasGroup>();
    }
}

void AccordionItem::Awake() { FindParts(); }

void AccordionItem::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(layoutElement, rectTransform, contentTransform, canvasGroup);
}

Engine::CanvasGroup* AccordionItem::GetCanvasGroup() const { return canvasGroup.Get(); }

Engine::RectTransform* AccordionItem::RectTransform() const { return rectTransform.Get(); }

Engine::RectTransform* AccordionItem::ContentTransform() const { return contentTransform.Get(); }

float AccordionItem::GetPreferredHeight() const { return layoutElement ? layoutElement->preferredHeight() : 0.0f; }

Engine::Tween AccordionItem::Collapse(bool doCollapse, float time) {
    FindParts();
    // With a layoutHeight of 200, closing takes the height to 0 and the content to y 200; opening
    // takes them to 200 and 0. Only the content tween is returned.
    SetHeight(doCollapse ? 0.0f : layoutHeight, time);
    return AnimateContent(doCollapse ? layoutHeight : 0.0f, time);
}

Engine::Tween AccordionItem::SetHeight(float newHeight, float time) {
    FindParts();
    if (!layoutElement) {
        return {};
    }
    float width = rectTransform ? rectTransform->rect().width : 0.0f;
    if (Engine::Mathf::Approximately(time, 0.0f)) {
        layoutElement->SetPreferredHeight(newHeight);
        layoutElement->SetPreferredWidth(width);
        mHeightChanged.Invoke();
        return {};
    }
    // Two height tweens on one element would both write its size, so the earlier one is stopped
    // first. It is found by the target set below.
    Engine::Tweens::Kill(layoutElement.Get());
    layoutSize = {width, newHeight};
    Engine::LayoutElement* element = layoutElement.Get();
    return Engine::Tweens::To<Engine::Vector2>(
               [element] {
                   return Engine::Vector2{element->preferredWidth(), element->preferredHeight()};
               },
               [element](Engine::Vector2 v) {
                   element->SetPreferredWidth(v.x);
                   element->SetPreferredHeight(v.y);
               },
               layoutSize, time)
        .SetTarget(element)
        .OnUpdate([this] { mHeightChanged.Invoke(); });
}

Engine::Tween AccordionItem::AnimateContent(float ypos, float time) {
    if (!contentTransform) {
        return {};
    }
    if (time != 0.0f) {
        return Engine::DOAnchorPosY(*contentTransform, ypos, time);
    }
    Engine::Vector2 p = contentTransform->anchoredPosition();
    contentTransform->SetAnchoredPosition({p.x, ypos});
    return {};
}

} // namespace Talvorin
