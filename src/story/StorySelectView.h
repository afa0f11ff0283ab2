#pragma once
// The character view: the current story slot's book screen, biography and memories, switched by
// a bar of three buttons (Book, Bio, Memories). Back returns to the story home's ring.

#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "ui/UIMenuGroupWithBack.h"

namespace Engine {
class Button;
}

namespace Talvorin {

class BioView;
class BookView;
class MemoryView;

class StorySelectView : public Engine::Cloneable<StorySelectView, UIMenuGroupWithBack> {
public:
    enum class StorySubView { Book = 0, Bio = 1, Memories = 2 };

    // The child to open at the next set-up, consumed there (Book when absent).
    static std::optional<StorySubView> lastView;

    Engine::Ref<BookView> bookView;
    Engine::Ref<BioView> bioView;
    Engine::Ref<MemoryView> memoryView;
    // The bar's buttons in the order Book, Bio, Memories.
    std::array<Engine::Ref<Engine::Button>, 3> navButtons;
    Engine::Ref<Engine::GameObject> storyNavBar;

    UIMenuView* GetDefaultView() override;
    UIMenuView* GetView(StorySubView view);
    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    // The book button is off without books, the memories button without illustrations.
    void UpdateStoryNavButtons();
    void ShowStoryTopNav(bool shown);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void Switch(StorySubView view);
};

} // namespace Talvorin
