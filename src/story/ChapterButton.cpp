/*
 * Turns a chapter's state into what its widgets show and which of its two buttons reacts.
 * References that are not set are skipped.
 */
#include "story/ChapterButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void ChapterButton::SetState(bool locked, bool highlighted, Mode mode, Engine::TextAlignment alignment) {
    if (button) {
        button->SetInteractable(!locked);
        highlight.SetHighlighted(*button, highlighted, false);
    }
    // Each icon needs its own mode and an unlocked chapter, so at most one shows; a locked chapter
    // with Mode::Key shows neither.
    if (keyImage)
        keyImage->gameObject().SetActive(!locked && mode == Mode::Key);
    if (bookmarkImage)
        bookmarkImage->gameObject().SetActive(!locked && mode == Mode::Bookmark);
    if (text)
        text->SetAlignment(alignment);
    // The reverse of the main button: just one of the two is interactable at a time.
    if (tooltipButton) {
        tooltipButton->gameObject().SetActive(locked);
        tooltipButton->SetInteractable(locked);
    }
}

void ChapterButton::RemoveHandlers() {
    if (button)
        button->onClick.RemoveAllListeners();
    if (tooltipButton)
        tooltipButton->onClick.RemoveAllListeners();
}

void ChapterButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(keyImage, bookmarkImage, text, button, tooltipButton);
}

} // namespace Talvorin
