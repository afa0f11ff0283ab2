#pragma once
// The Story tab: a view group whose first child is the story home.

#include "engine/core/Ref.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

class StoryMainView;
class TalesView;

class StoryView : public Engine::Cloneable<StoryView, UIMenuGroup> {
public:
    Engine::Ref<StoryMainView> storyViewMain;
    Engine::Ref<TalesView> storyTalesView;

    UIMenuView* GetDefaultView() override;
    void ShowCharacterWheel();
    void ShowTalesView();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
