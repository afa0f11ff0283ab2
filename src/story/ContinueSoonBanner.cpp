/*
 * Controls the texts and size of a banner. Awake sets the fixed "play another" line, SetText
 * changes the main label, and SetCompletedRouteBanner switches to the completed form, which
 * nothing here reverses.
 */
#include "story/ContinueSoonBanner.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void ContinueSoonBanner::Awake() {
    if (!anotherStoryStr)
        return;
    auto* loc = LocalizationManager::Instance();
    // Without a localization manager the key is shown with a leading "::".
    anotherStoryStr->SetText(loc ? loc->GetText("story.playanother") : "::story.playanother");
}

// Removes all click listeners, including those added elsewhere, so the buttons call nothing once
// the banner is gone.
void ContinueSoonBanner::OnDestroy() {
    for (Engine::Button* button : {storyBtn1.Get(), storyBtn2.Get()})
        if (button)
            button->onClick.RemoveAllListeners();
}

void ContinueSoonBanner::SetText(const std::string& text) {
    if (label)
        label->SetText(text);
}

void ContinueSoonBanner::SetCompletedRouteBanner(bool reverseUnlocked) {
    if (anotherStoryStr)
        anotherStoryStr->gameObject().SetActive(false);
    auto* layout = gameObject().GetComponent<Engine::LayoutElement>();
    if (!layout)
        layout = &gameObject().AddComponent<Engine::LayoutElement>();
    // The height is set on the layout element for a parent that arranges its children, and on the
    // rect below for one that does not.
    layout->SetPreferredHeight(kCompletedHeight);
    if (auto* rect = gameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({rect->sizeDelta().x, kCompletedHeight});
    // The child count is tested before GetChild(0) is used.
    if (!reverseUnlocked || gameObject().transform().childCount() == 0)
        return;
    if (auto* first = gameObject().transform().GetChild(0).gameObject().GetComponent<Engine::RectTransform>())
        first->SetAnchoredPosition({0, kCompletedOffsetY});
}

void ContinueSoonBanner::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(label, anotherStoryStr, storyBtn1, storyBtn2);
}

} // namespace Talvorin
