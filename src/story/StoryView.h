#pragma once
// The Story tab: a view group of the story home, the character's book screen and the tales. It
// remembers which child was open when the main menu closed and opens it again when the menu
// comes back.

#include <optional>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

class BookView;
class StoryMainView;
class StorySelectView;
class TalesView;

class StoryView : public Engine::Cloneable<StoryView, UIMenuGroup> {
public:
    enum class SubStoryView { RouteAndPrologueWheelView = 0, CharacterView = 1, TalesView = 2 };

    // The child to open at the next set-up, consumed there.
    static std::optional<SubStoryView> lastView;
    // Replaces the remembered child once, at the next SaveLastView.
    static std::optional<SubStoryView> lastViewOverride;

    Engine::Ref<StoryMainView> storyViewMain;
    Engine::Ref<TalesView> storyTalesView;
    Engine::Ref<StorySelectView> storySelectView;
    // The character view's book screen.
    Engine::Ref<BookView> storyBookView;

    // The tab being shown, for the main menu's hooks; none outside the main menu.
    static StoryView* Active();

    void Initialize() override;
    void Shutdown() override;
    void OnDestroy() override;
    // The remembered child: the character view only with a character to show, the tales only
    // while a tale from them is played; the story home otherwise.
    UIMenuView* GetDefaultView() override;
    UIMenuView* GetView(SubStoryView view);
    void ShowCharacterWheel();
    void ShowTalesView();
    // The character view of the story save manager's current slot, on its book screen (its
    // biography for a route without books).
    void ShowBookView();
    void ShowCharacterViewWithCharacter(Characters c);
    void SaveLastView();
    static void SetLastViewOverride(SubStoryView view) { lastViewOverride = view; }
    static void ClearLastViewOverride() { lastViewOverride.reset(); }
    // Log-out: the story home opens next, with no character.
    static void Reset();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
