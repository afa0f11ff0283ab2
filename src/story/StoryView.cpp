#include "story/StoryView.h"

#include "story/StoryMainView.h"

#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

UIMenuView* StoryView::GetDefaultView() { return storyViewMain.Get(); }

void StoryView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroup::VisitReferences(visitor);
    visitor.Visit(storyViewMain);
}

} // namespace Talvorin
