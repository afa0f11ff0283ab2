/*
 * Runs the Story tab and decides which child it opens. SaveLastView stores the open child in a
 * static, which outlives the view object, and GetDefaultView later checks that value against
 * StoryMainView::lastCharacter, uses it and clears it. The character view depends on the save
 * manager's current slot, so the slot is set before that view is handed out or faded in. The
 * active tab is tracked in one shared reference, set in Initialize and released in OnDestroy.
 */
#include "story/StoryView.h"

#include "story/BookView.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StorySelectView.h"
#include "story/TalesView.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "save/SaveFileManager.h"

namespace Talvorin {

namespace {

Engine::Ref<StoryView>& ActiveSlot() {
    static Engine::Ref<StoryView> active;
    return active;
}

const Engine::ResetRegistration kReset{"Talvorin.StoryView", [] {
                                           StoryView::Reset();
                                           ActiveSlot() = nullptr;
                                       }};

// Max is not a character here: it marks that a tale was being played.
bool IsCharacter(Characters c) { return c != Characters::None && c != Characters::Max; }

} // namespace

std::optional<StoryView::SubStoryView> StoryView::lastView = SubStoryView::RouteAndPrologueWheelView;
std::optional<StoryView::SubStoryView> StoryView::lastViewOverride;

StoryView* StoryView::Active() { return ActiveSlot().Get(); }

void StoryView::Initialize() {
    if (mbInit)
        return;
    // Set before the base set-up, so children initialised by it can already reach the tab through
    // Active().
    ActiveSlot() = this;
    mbInit = true;
    UIMenuGroup::Initialize();
}

void StoryView::Shutdown() {
    UIMenuGroup::Shutdown();
    mbInit = false;
}

void StoryView::OnDestroy() {
    // Another tab may have registered itself since; its entry must not be wiped by the older one's
    // destruction.
    if (ActiveSlot().Get() == this)
        ActiveSlot() = nullptr;
}

UIMenuView* StoryView::GetDefaultView() {
    SubStoryView view = lastView.value_or(SubStoryView::RouteAndPrologueWheelView);
    if (view == SubStoryView::CharacterView) {
        if (IsCharacter(StoryMainView::lastCharacter)) {
            // The character view takes its character from the slot, so the slot must match before
            // the view is returned.
            if (SaveFileManager* story = StoryManagers::Story())
                story->SetCurrSaveSlot(static_cast<std::int32_t>(StoryMainView::lastCharacter));
        } else {
            view = SubStoryView::RouteAndPrologueWheelView;
        }
    } else if (view == SubStoryView::TalesView && StoryMainView::lastCharacter != Characters::Max) {
        // A remembered tales list without the Max mark falls back to the story home.
        view = SubStoryView::RouteAndPrologueWheelView;
    }
    lastView.reset();
    return GetView(view);
}

UIMenuView* StoryView::GetView(SubStoryView view) {
    switch (view) {
    case SubStoryView::TalesView: return storyTalesView.Get();
    case SubStoryView::CharacterView:
        // Without a select view, the book screen itself serves as the character view.
        return storySelectView ? static_cast<UIMenuView*>(storySelectView.Get())
                               : static_cast<UIMenuView*>(storyBookView.Get());
    default: return storyViewMain.Get();
    }
}

void StoryView::ShowCharacterWheel() { SetActiveViewWithFade<StoryMainView>(storyViewMain.Get(), {}, std::nullopt); }

void StoryView::ShowTalesView() { SetActiveViewWithFade<TalesView>(storyTalesView.Get(), {}, std::nullopt); }

void StoryView::ShowBookView() {
    // Set before the fade, because StorySelectView::GetDefaultView reads and clears it during
    // set-up.
    StorySelectView::lastView = StorySelectView::StorySubView::Book;
    SetActiveViewWithFade<UIMenuView>(GetView(SubStoryView::CharacterView), {}, std::nullopt);
}

void StoryView::ShowCharacterViewWithCharacter(Characters c) {
    StoryMainView::lastCharacter = c;
    if (SaveFileManager* story = StoryManagers::Story())
        story->SetCurrSaveSlot(static_cast<std::int32_t>(c));
    ShowBookView();
}

void StoryView::SaveLastView() {
    // If no child matches, lastView keeps its earlier value. An override then replaces whatever
    // was chosen here and is used up.
    if (activeChild && activeChild == storyViewMain)
        lastView = SubStoryView::RouteAndPrologueWheelView;
    else if (activeChild && activeChild == GetView(SubStoryView::CharacterView))
        lastView = SubStoryView::CharacterView;
    else if (activeChild && activeChild == storyTalesView)
        lastView = SubStoryView::TalesView;
    if (lastViewOverride) {
        lastView = lastViewOverride;
        lastViewOverride.reset();
    }
}

void StoryView::Reset() {
    lastView = SubStoryView::RouteAndPrologueWheelView;
    lastViewOverride.reset();
    StoryMainView::lastCharacter = Characters::None;
}

void StoryView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroup::VisitReferences(visitor);
    visitor.Visit(storyViewMain, storyTalesView, storySelectView, storyBookView);
}

} // namespace Talvorin
