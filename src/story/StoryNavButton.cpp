/*
 * Keeps two flags for a bar button and derives the mark from both, so the setters can run in
 * either order.
 */
#include "story/StoryNavButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

void StoryNavButton::SetHighlighted(bool on) {
    mHighlighted = on;
    highlight.SetHighlighted(*this, on, false);
    ShowCheck();
}

void StoryNavButton::SetChecked(bool on) {
    mChecked = on;
    ShowCheck();
}

void StoryNavButton::ShowCheck() {
    // Clearing the highlight brings a checked button's mark back.
    if (checkGraphic)
        checkGraphic->SetActive(mChecked && !mHighlighted);
}

void StoryNavButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    Engine::Button::VisitReferences(visitor);
    visitor.Visit(checkGraphic);
}

} // namespace Talvorin
