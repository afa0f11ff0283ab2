#pragma once
// The Story tab: a view group whose first child is the story home.

#include "engine/core/Ref.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

class StoryMainView;

class StoryView : public Engine::Cloneable<StoryView, UIMenuGroup> {
public:
    Engine::Ref<StoryMainView> storyViewMain;

    UIMenuView* GetDefaultView() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
