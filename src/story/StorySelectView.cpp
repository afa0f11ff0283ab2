/*
 * Switches between the book, biography and memories screens of the character in the current save
 * slot. Set-up wires each bar button to its view, lets the base group open the default child, then
 * refreshes the bar. A press goes through Switch, which fades to the new child and refreshes the
 * bar again in the fade's callback. The slot is read afresh each time, so it must be set before
 * this view is initialised.
 */
#include "story/StorySelectView.h"

#include "story/BioView.h"
#include "story/BookView.h"
#include "story/MemoryData.h"
#include "story/MemoryView.h"
#include "story/StoryCatalogue.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StoryNavButton.h"
#include "story/StoryView.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "save/SaveFileManager.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Drops a pending request, so that a reset does not carry the old choice into the next set-up.
const Engine::ResetRegistration kReset{"Talvorin.StorySelectView", [] { StorySelectView::lastView.reset(); }};

Characters CurrentCharacter() {
    SaveFileManager* story = StoryManagers::Story();
    // Without a story save manager the value 0 is used as the character.
    return static_cast<Characters>(story ? story->CurrSaveSlot() : 0);
}

} // namespace

std::optional<StorySelectView::StorySubView> StorySelectView::lastView;

UIMenuView* StorySelectView::GetView(StorySubView view) {
    switch (view) {
    case StorySubView::Bio: return bioView.Get();
    case StorySubView::Memories: return memoryView.Get();
    default: return bookView.Get();
    }
}

UIMenuView* StorySelectView::GetDefaultView() {
    // The request is cleared before the book check. For a route without books even a request for
    // Memories opens the biography, and the request is spent.
    StorySubView view = lastView.value_or(StorySubView::Book);
    lastView.reset();
    if (!StoryCatalogue::Routes().HasRouteBooks(CurrentCharacter()))
        view = StorySubView::Bio;
    return GetView(view);
}

void StorySelectView::Initialize() {
    for (std::size_t i = 0; i < navButtons.size(); ++i) {
        if (!navButtons[i])
            continue;
        // Clearing first keeps a repeated set-up from stacking listeners, which would run Switch
        // twice per press.
        navButtons[i]->onClick.RemoveAllListeners();
        const StorySubView view = navButtons[i]->menuView;
        navButtons[i]->onClick.AddListener([this, view] { Switch(view); });
    }
    UIMenuGroupWithBack::Initialize();
    // Must follow the base set-up, since the check marks are derived from activeChild.
    UpdateStoryNavButtons();
}

void StorySelectView::Shutdown() {
    for (auto& button : navButtons) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    UIMenuGroupWithBack::Shutdown();
}

void StorySelectView::Switch(StorySubView view) {
    UIMenuView* target = GetView(view);
    // A press on the view already shown is ignored, without even a click sound.
    if (!target || target == activeChild.Get())
        return;
    UIHost::PlayButtonClick();
    SetActiveViewWithFade<UIMenuView>(
        target, [this](UIMenuView*) { UpdateStoryNavButtons(); }, std::nullopt);
}

void StorySelectView::UpdateStoryNavButtons() {
    const Characters c = CurrentCharacter();
    const MasterRouteData& routes = StoryCatalogue::Routes();
    const bool hasBooks = routes.HasRouteBooks(c);
    SaveFileManager* story = StoryManagers::Story();
    const MemoryData::CharacterMemoryData* memories = MemoryData::Shipped().GetData(c);
    // Indexed by bar position, while the check mark below goes by the button's menuView. The two
    // agree only while navButtons keeps the order Book, Bio, Memories.
    const bool enabled[3] = {hasBooks, true, memories != nullptr && !memories->sprites.empty()};
    for (std::size_t i = 0; i < navButtons.size(); ++i) {
        StoryNavButton* button = navButtons[i].Get();
        if (!button)
            continue;
        button->SetInteractable(enabled[i]);
        if (i == 0)
            button->SetHighlighted(hasBooks &&
                                   routes.NewContentAvailable(c, story ? story->GetCurrSlotSaveData() : nullptr));
        button->SetChecked(activeChild && activeChild.Get() == GetView(button->menuView));
    }
}

void StorySelectView::ShowStoryTopNav(bool shown) {
    if (storyNavBar)
        storyNavBar->SetActive(shown);
}

bool StorySelectView::Back() {
    // With None here, StoryView::GetDefaultView opens the story home instead of the character
    // view.
    StoryMainView::lastCharacter = Characters::None;
    if (auto* group = dynamic_cast<StoryView*>(Parent()))
        group->ShowCharacterWheel();
    return true;
}

void StorySelectView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroupWithBack::VisitReferences(visitor);
    visitor.Visit(bookView, bioView, memoryView, storyNavBar);
    for (auto& button : navButtons)
        visitor.Visit(button);
}

} // namespace Talvorin
