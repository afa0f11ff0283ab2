#pragma once
// The Story tab: a view group whose first child is the story home.

#include "engine/core/Ref.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

class BookView;
class StoryMainView;
class TalesView;

class StoryView : public Engine::Cloneable<StoryView, UIMenuGroup> {
public:
    Engine::Ref<StoryMainView> storyViewMain;
    Engine::Ref<TalesView> storyTalesView;
    Engine::Ref<BookView> storyBookView;

    UIMenuView* GetDefaultView() override;
    void ShowCharacterWheel();
    void ShowTalesView();
    // The book screen of the story save manager's current slot.
    void ShowBookView();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
