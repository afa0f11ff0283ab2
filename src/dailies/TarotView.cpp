/*
 * Runs the tarot screens as one group and owns the setup they share. Initialize makes this view
 * the active one and opens the character choice once the content is there; SetView then moves
 * between the child screens. Card screens call OpenCardScreen when they open and CloseCardScreen
 * when they leave, which set and undo the shared stage, swiper, header and background. The popups
 * finish or leave a reading and choose the screen that follows.
 */
#include "dailies/TarotView.h"

#include "core/app/UITemplateKit.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotMenuView.h"
#include "dailies/TarotReadingView.h"
#include "dailies/TarotSayBox.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotSwiper.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/Logger.h"
#include "narrative/DialogController.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "ui/GameOverlay.h"
#include "ui/MenuScreenSetup.h"
#include "ui/ModalBuilder.h"
#include "ui/NavBar.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Returns a reference, so the same function reads and sets the active view. The registration
// clears the pointer on an engine reset, so that it can't outlive the view it points to.
TarotView*& Current() {
    static TarotView* view = nullptr;
    static const Engine::ResetRegistration reset{"Talvorin::TarotView", [] { view = nullptr; }};
    return view;
}

void PlayMainMenuTheme() {
    if (auto* menu = MenuScreenSetup::Active()) {
        menu->PlayMainMenuTheme();
    }
}

} // namespace

TarotView* TarotView::Active() { return Current(); }

void TarotView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroupWithBack::VisitReferences(visitor);
    visitor.Visit(interpretationView, characterSelectView, menuView, shuffleView, readingView, backgroundView,
                  readingTheatre, dialogue, sayBox, swiper);
}

void TarotView::Awake() {
    UIMenuGroupWithBack::Awake();
    // A stage's positions belong to the scene that made them: each copy lays out its own.
    auto* stage = dialogue ? dialogue->stageDialog.Get() : nullptr;
    // Positions are added only to a stage that has none, so a stage that brings its own keeps
    // them. All five share the height 60, and the offscreen ones lie far beyond the visible ones
    // at 260 to either side.
    if (stage && stage->positions.empty()) {
        stage->AddPosition("Middle", {0, 60});
        stage->AddPosition("Left", {-260, 60});
        stage->AddPosition("Right", {260, 60});
        stage->AddPosition("Offscreen Right", {1100, 60});
        stage->AddPosition("Offscreen Left", {-1100, 60});
    }
}

void TarotView::OnDestroy() {
    // Another view may have become the active one by now, and destroying this one must not clear
    // it.
    if (Current() == this) {
        Current() = nullptr;
    }
}

void TarotView::Initialize() {
    if (mGroupInit) {
        return;
    }
    UIMenuGroup::Initialize();
    // Set before the checks below, so that Shutdown still undoes the group's setup when the
    // manager or the content is missing. Until Shutdown clears the flag, further calls do nothing.
    mGroupInit = true;
    Current() = this;
    auto* tarot = DailiesServices::Get().tarot;
    if (!tarot) {
        Logger::LogError("TarotView: no daily tarot manager");
        return;
    }
    // Has to come before the Content() check below, which decides whether a first screen is opened
    // at all.
    DailiesServices::EnsureContent();
    // A player who read the tutorial reading but never saw the first check-in starts it again.
    if (!tarot->IsFTUE_All_Completed()) {
        tarot->SetFTUE_State(TarotFTUE::FTUE_State::NotStarted);
    }
    if (!tarot->Content()) {
        Logger::LogError("TarotView: the tarot content is not loaded");
        return;
    }
    SetView(TarotSubView::CharacterSelect);
}

void TarotView::Shutdown() {
    if (!mGroupInit) {
        return;
    }
    UIMenuGroup::Shutdown();
    if (readingTheatre) {
        readingTheatre->CloseTheatre();
    }
    ResetBackground();
    mGroupInit = false;
    if (Current() == this) {
        Current() = nullptr;
    }
}

bool TarotView::OnGoBack() {
    // The group's back leads home to the hub.
    if (auto* group = Parent()) {
        group->SetActiveViewWithFade<UIMenuView>(group->GetDefaultView(), {}, std::nullopt);
    }
    return true;
}

UIMenuView* TarotView::GetView(TarotSubView view) const {
    switch (view) {
    case TarotSubView::Interpretation: return interpretationView.Get();
    case TarotSubView::CharacterSelect: return characterSelectView.Get();
    case TarotSubView::TarotMenu: return menuView.Get();
    case TarotSubView::Shuffle: return shuffleView.Get();
    case TarotSubView::Reading: return readingView.Get();
    }
    // Reached only by a value outside the enum. SetView takes null as a reason to stay on the
    // current screen.
    return nullptr;
}

void TarotView::SetView(TarotSubView view, const std::optional<UIBase_Args>& args) {
    auto* child = GetView(view);
    if (!child) {
        return;
    }
    if (view == TarotSubView::CharacterSelect || view == TarotSubView::TarotMenu) {
        // Off the card stage the characters stand in front of the screen.
        if (auto* s = swiper.Get()) {
            s->SetSwipeEnabled(false);
            // The page argument is left at its default, so the dots also go back to page 0.
            s->ShowIndicator(false);
        }
        if (dialogue && dialogue->stageDialog) {
            // The stage may still be hidden from a card screen, so it is shown at once, before the
            // child screen opens.
            dialogue->stageDialog->SetShown(true, 0.0f, nullptr);
        }
    }
    SetActiveView(child, args);
}

// Each part is used only if it is there, so a missing stage, swiper or content leaves out its own
// step and the rest still runs. Both callbacks stay in place until CloseCardScreen or the next
// opening replaces them.
void TarotView::OpenCardScreen(TarotSubView view, TarotCharacters who, std::function<void(bool, int, int)> onPage,
                               std::function<void()> onTap, bool showCharacter) {
    if (auto* box = sayBox.Get()) {
        box->SetInputEnabled(false);
        box->PlayContinueAnimation(true);
    }
    if (auto* nav = NavBar::Instance()) {
        nav->Hide(true);
    }
    if (auto* overlay = UIHost::GameOverlayUI()) {
        overlay->UpdateHeaderImage(HeaderType::Story);
        // The stowed story header comes back through its toggle (and the back key), which
        // leads to the header's back button.
        overlay->EnableToggleHeader(true);
    }
    if (dialogue) {
        dialogue->ResetActiveStage();
    }
    auto* tarot = DailiesServices::Get().tarot;
    if (tarot && tarot->Content()) {
        if (const auto* bg = tarot->Content()->GetCharacterBackground(who)) {
            SetBackground(bg->background);
        }
    }
    if (auto* stage = readingTheatre.Get()) {
        stage->OpenTheatre();
        stage->Theatre().SetGroupActive(view, true);
        if (auto* tap = stage->tapArea.Get()) {
            // The card screens share one tap area. The listeners of an earlier screen have to go
            // first, or one tap would reach both screens; this holds even when the new screen
            // passes no `onTap`.
            tap->onClick.RemoveAllListeners();
            if (onTap) {
                tap->onClick.AddListener(std::move(onTap));
            }
        }
    }
    if (auto* s = swiper.Get()) {
        // The return to page 0 comes before the new handler is set and reports nothing, so neither
        // the old nor the new screen takes it for a swipe by the player.
        s->GoToPage(0, false, false);
        s->SetOnTransition(std::move(onPage));
    }
    if (showCharacter && dialogue && tarot && tarot->Content()) {
        // No line is being said yet, so the expression is asked for with an empty text.
        TarotDialogue::ShowPortrait(*dialogue, who, TarotDialogue::Expression(CharacterText{}, who, *tarot->Content()),
                                    TarotDialogue::Position::Middle, nullptr, false);
    }
}

void TarotView::SayPageLine(TarotCharacters who, TarotTextPool TarotCharacterData::*pool,
                            const std::string& sessionKey) {
    auto* tarot = DailiesServices::Get().tarot;
    const auto* character = tarot && tarot->Content() ? tarot->Content()->GetCharacterData(who) : nullptr;
    if (!character || !dialogue) {
        return;
    }
    // The pool is a pointer to a member of the character's data, so one function serves all of the
    // character's pools. The pick is tied to the shuffle screen's card session: swiping to the
    // character again during the same reading brings the same line.
    const CharacterText line =
        (character->*pool).GetRandomPerSession(sessionKey, TarotShuffleView::cardSession(), "", tarot->SessionSave());
    // The callback holds its own reference instead of `this` and looks the swiper up again,
    // because the line may end after the swiper is gone.
    Engine::Ref<TarotSwiper> pages = swiper;
    TarotDialogue::SayLine(*dialogue, who, line, [pages] {
        if (auto* s = pages.Get()) {
            // Animated and with events, so the screen's `onPage` handler hears of this return as
            // it does of a tap on the page button.
            s->GoToPage(0, true, true);
        }
    });
}

void TarotView::CloseCardScreen(bool hideStage) {
    if (auto* nav = NavBar::Instance()) {
        nav->Hide(false);
    }
    if (dialogue) {
        dialogue->SoftClose();
        // A line said without fading stays up until the next screen says its own.
        if (auto* say = dialogue->sayDialog.Get()) {
            say->Clear();
            say->gameObject().SetActive(false);
        }
    }
    if (auto* overlay = UIHost::GameOverlayUI()) {
        overlay->EnableToggleHeader(false);
        overlay->UpdateHeaderImage(HeaderType::Menu);
    }
    if (auto* s = swiper.Get()) {
        // The handler belongs to the screen that is closing, and later page changes must not call
        // into it.
        s->SetOnTransition(nullptr);
    }
    if (auto* stage = readingTheatre.Get()) {
        if (auto* tap = stage->tapArea.Get()) {
            tap->onClick.RemoveAllListeners();
        }
        // Without `hideStage` the stage stays up, so that the next card screen can go on with the
        // same cards.
        if (hideStage) {
            stage->Hide();
        }
    }
    ResetBackground();
}

void TarotView::SetBackground(const std::string& spritePath) {
    if (!backgroundView) {
        return;
    }
    backgroundView->gameObject().SetActive(true);
    backgroundView->SetSprite(UITemplateKit::LoadSprite(spritePath));
}

void TarotView::ResetBackground() {
    if (!backgroundView) {
        return;
    }
    backgroundView->SetSprite(nullptr);
    // The object is switched off as well, so that an image without a sprite is not drawn;
    // SetBackground switches it on again.
    backgroundView->gameObject().SetActive(false);
}

void TarotView::ShowReadingCompletePopup() {
    ModalBuilder()
        .Title("readingcompletedialog.title")
        .Description("readingcompletedialog.desc")
        .GreenButton0(ButtonType::Default, "app.done")
        .RedButton0("app.readingreview")
        .ModalCallback([this](ModalButton button) {
            auto* tarot = DailiesServices::Get().tarot;
            // Done for either button, before any screen change. The check keeps a reading finished
            // later from setting the tutorial back to this step.
            if (tarot && !tarot->IsFTUE_Reading_Completed()) {
                tarot->SetFTUE_State(TarotFTUE::FTUE_State::ReadingCompleted);
            }
            if (button == ModalButton::GreenButton0) {
                if (readingTheatre) {
                    readingTheatre->CloseTheatre();
                }
                PlayMainMenuTheme();
                SetView(TarotSubView::CharacterSelect);
            } else if (button == ModalButton::RedButton0) {
                // Must be set before SetView, so that the reading screen opens as a review and not
                // as a new reading.
                TarotReadingView::readingState = TarotReadingView::ReadingState::Review;
                SetView(TarotSubView::Reading);
            }
        });
}

void TarotView::ShowReadingExitWarningPopup() {
    ModalBuilder()
        .Title("readingexitdialog.title")
        .Description("readingexitdialog.desc")
        .GreenButton0(ButtonType::Default, "app.cancel")
        .RedButton0("app.exitreading")
        .ModalCallback([this](ModalButton button) {
            // Anything but the red button leaves the reading as it is.
            if (button != ModalButton::RedButton0) {
                return;
            }
            PlayMainMenuTheme();
            if (readingTheatre) {
                readingTheatre->CloseTheatre();
            }
            auto* tarot = DailiesServices::Get().tarot;
            // Character choice is open only to players who are through the whole tutorial; the
            // others go back to the story.
            if (tarot && tarot->IsFTUE_All_Completed()) {
                SetView(TarotSubView::CharacterSelect);
            } else {
                GoToStoryTab();
            }
        });
}

// Needs no open tarot view, only an active main menu; without one nothing happens. The tab change
// is asked to make no sound.
void TarotView::GoToStoryTab() {
    if (auto* menu = MenuScreenSetup::Active()) {
        UIBase_Args args;
        args.suppressSFX = true;
        menu->SetMenuView(MenuView::Story, nullptr, args);
    }
}

} // namespace Talvorin
