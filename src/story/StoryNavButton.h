#pragma once
// One button of the character view's bar: the view it opens, a mark under it while that view
// is shown, and a highlighted look that takes the mark's place (new content behind it).

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "story/StorySubView.h"
#include "ui/ButtonHighlight.h"

namespace Talvorin {

class StoryNavButton : public Engine::Cloneable<StoryNavButton, Engine::Button> {
public:
    StorySubView menuView = StorySubView::Book;
    ButtonHighlight highlight;
    Engine::Ref<Engine::GameObject> checkGraphic;

    void SetHighlighted(bool on);
    bool IsHighlighted() const { return mHighlighted; }
    // Its view is the one shown.
    void SetChecked(bool on);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowCheck();

    bool mHighlighted = false;
    bool mChecked = false;
};

} // namespace Talvorin
