#include "story/StoryView.h"

#include "story/BookView.h"
#include "story/StoryMainView.h"
#include "story/TalesView.h"

#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

UIMenuView* StoryView::GetDefaultView() { return storyViewMain.Get(); }

void StoryView::ShowCharacterWheel() { SetActiveViewWithFade<StoryMainView>(storyViewMain.Get(), {}, std::nullopt); }

void StoryView::ShowTalesView() { SetActiveViewWithFade<TalesView>(storyTalesView.Get(), {}, std::nullopt); }

void StoryView::ShowBookView() { SetActiveViewWithFade<BookView>(storyBookView.Get(), {}, std::nullopt); }

void StoryView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroup::VisitReferences(visitor);
    visitor.Visit(storyViewMain, storyTalesView, storyBookView);
}

} // namespace Talvorin
