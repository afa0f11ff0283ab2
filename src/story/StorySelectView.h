#pragma once
// The character view: the current story slot's book screen, biography and memories, switched by
// a bar of three buttons (Book, Bio, Memories). Back returns to the story home's ring.

#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "story/StorySubView.h"
#include "ui/UIMenuGroupWithBack.h"

namespace Talvorin {

class BioView;
class BookView;
class MemoryView;
class StoryNavButton;

class StorySelectView : public Engine::Cloneable<StorySelectView, UIMenuGroupWithBack> {
public:
    using StorySubView = Talvorin::StorySubView;

    // The child to open at the next set-up, consumed there (Book when absent).
    static std::optional<StorySubView> lastView;

    Engine::Ref<BookView> bookView;
    Engine::Ref<BioView> bioView;
    Engine::Ref<MemoryView> memoryView;
    // The bar's buttons in the order Book, Bio, Memories.
    std::array<Engine::Ref<StoryNavButton>, 3> navButtons;
    Engine::Ref<Engine::GameObject> storyNavBar;

    UIMenuView* GetDefaultView() override;
    UIMenuView* GetView(StorySubView view);
    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    // The book button is off without books and highlighted while the route holds chapters past
    // the player's highest; the memories button is off without illustrations.
    void UpdateStoryNavButtons();
    void ShowStoryTopNav(bool shown);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Switch(StorySubView view);
};

} // namespace Talvorin
