/*
 * Turns the cards of a layout face up one visit at a time, or lets a finished reading be browsed.
 * Progress lives in statics, because a tapped card leads away to the interpretation screen and a
 * later Initialize picks up from readingState and revealedCards. A tap goes through Reveal or
 * OpenInReview to SendToInterpretation, which moves the card and then switches the parent
 * TarotView. The cards belong to the theatre, so layoutCards only borrows them between Initialize
 * and Shutdown.
 */
#include "dailies/TarotReadingView.h"

#include "dailies/DailiesServices.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/PileNames.h"
#include "dailies/TarotCardInterpretationView.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotSwiper.h"
#include "dailies/TarotView.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/Ease.h"
#include "foundation/Logger.h"
#include "save/SessionSaveFileManager.h"
#include "ui/GameOverlay.h"
#include "ui/MenuScreenSetup.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// These statics outlive each view, so without this a reset would leave the previous reading's
// progress in place.
const Engine::ResetRegistration kReset{"Talvorin::TarotReadingView", [] {
                                           TarotReadingView::cardLayout = CardLayout::None;
                                           TarotReadingView::readingState = TarotReadingView::ReadingState::None;
                                           TarotReadingView::revealedCards.clear();
                                           TarotReadingView::characterToShow = TarotCharacters::Kesh;
                                       }};

// Shared by the card's move and the fade of its pile, so both last equally long.
constexpr float kToInterpretation = 0.3f;

DailyTarotManager* Tarot() { return DailiesServices::Get().tarot; }

} // namespace

TarotView* TarotReadingView::Group() const { return dynamic_cast<TarotView*>(Parent()); }

void TarotReadingView::Initialize() {
    if (mbInit) {
        return;
    }
    auto* group = Group();
    auto* tarot = Tarot();
    // Checked before the base class is initialized, so a failed start leaves nothing for Shutdown
    // to undo.
    if (!group || !group->readingTheatre || !tarot || !tarot->Content()) {
        Logger::LogError("TarotReadingView: the tarot screen is not set up");
        return;
    }
    UIMenuViewWithBack::Initialize();
    dc = Tessel::DialogController::Instance();
    group->OpenCardScreen(
        TarotSubView::Reading, characterToShow,
        [this](bool start, int source, int target) { HandePageTransition(start, source, target); },
        [this] { HandleDialogClicker(); }, true);
    auto* swiper = group->swiper.Get();
    if (swiper) {
        swiper->SetSwipeEnabled(false);
        swiper->ShowIndicator(false);
    }
    auto& theatre = group->readingTheatre->Theatre();
    auto* pile = theatre.GetPile(TarotCardLayout::GetLayoutPileName(cardLayout));
    layoutCards = pile ? pile->GetAllCards() : std::vector<TarotShuffleCard*>{};
    // New lasts for one Initialize only: it clears the progress, and later visits continue as
    // InProgress.
    if (readingState == ReadingState::New) {
        revealedCards.clear();
        readingState = ReadingState::InProgress;
    }
    const auto& session = TarotShuffleView::cardSession();
    for (std::size_t k = 0; k < layoutCards.size(); ++k) {
        auto* card = layoutCards[k];
        // A restore that lost cards leaves their places face down and blank.
        if (k < session.cards.size() && session.cards[k].data) {
            card->SetSprite(session.cards[k].data->sprite);
            card->SetReversed(session.cards[k].isReversed);
        }
        card->HideGlow(true);
        card->HideFront(false);
    }
    if (readingState == ReadingState::InProgress) {
        // revealedCards is read before this visit's card is pushed, so with one entry card 0 lies
        // open and card 1 is still face down.
        for (std::size_t k = 0; k < layoutCards.size(); ++k) {
            layoutCards[k]->HideBack(k < revealedCards.size());
            layoutCards[k]->HideButton(true);
        }
        if (!revealedCards.empty()) {
            const auto last = static_cast<std::size_t>(revealedCards.back());
            if (last < layoutCards.size()) {
                layoutCards[last]->KillPulseAndRotate();
                layoutCards[last]->RemoveAllListeners();
            }
        }
        // The next card's index is the number of entries so far. In a three-card layout the visits
        // give 0, 1 and 2, and the one after gives 3, which has no card and so brings up the
        // completion popup.
        const int k = static_cast<int>(revealedCards.size());
        revealedCards.push_back(k);
        if (k < static_cast<int>(layoutCards.size())) {
            auto* card = layoutCards[static_cast<std::size_t>(k)];
            card->HideButton(false);
            card->HideGlow(false);
            card->PulseAndRotate();
            card->RemoveAllListeners();
            card->AddTapListener([this, k] { Reveal(k); });
        } else {
            // Set before the early return, so that Shutdown still cleans up after this visit.
            mbInit = true;
            group->ShowReadingCompletePopup();
            return;
        }
    } else if (readingState == ReadingState::Review) {
        if (auto* overlay = UIHost::GameOverlayUI()) {
            overlay->ToggleHeader(true, false);
        }
        if (swiper) {
            swiper->SetSwipeEnabled(true);
            swiper->ShowIndicator(true, 0);
            swiper->MoveMarker(0, 0);
        }
        SayInstructionalText();
        revealedCards.clear();
        for (std::size_t k = 0; k < layoutCards.size(); ++k) {
            revealedCards.push_back(static_cast<int>(k));
            auto* card = layoutCards[k];
            card->HideBack(true);
            card->HideButton(false);
            card->RemoveAllListeners();
            card->AddTapListener([this, k] { OpenInReview(static_cast<int>(k)); });
        }
    }
    mbInit = true;
}

void TarotReadingView::SayInstructionalText() {
    auto* tarot = Tarot();
    if (dc && tarot && tarot->Content()) {
        dc->Say(nullptr, tarot->Content()->GetInstructionText(Instruction_Lines::Review), nullptr, false, false);
    }
}

void TarotReadingView::HideCardButtons() {
    for (auto* card : layoutCards) {
        card->HideButton(true);
    }
}

void TarotReadingView::SendToInterpretation(int index, bool block) {
    auto* group = Group();
    if (!group || !group->readingTheatre) {
        return;
    }
    // These statics have to be set before done calls SetView, as they carry the card's index, the
    // character and whether this is a first reveal or a review.
    TarotCardInterpretationView::state =
        block ? TarotCardInterpretationView::InterpState::New : TarotCardInterpretationView::InterpState::Review;
    TarotCardInterpretationView::characterToShow = characterToShow;
    TarotCardInterpretationView::sessionCardIndex = index;
    auto& stage = *group->readingTheatre;
    auto* card = layoutCards[static_cast<std::size_t>(index)];
    stage.BringToFront(card);
    if (block) {
        inputToken = UIHost::Get()->RequestBlockInput();
        // Remembers that the token is not yet released, so that done or Shutdown, whichever comes
        // first, releases it, and only once.
        holdsBlock = true;
    }
    const auto pileName = TarotCardLayout::GetLayoutPileName(cardLayout);
    auto move = stage.Theatre().SendTheseCards(pileName, PileNames::InterpCard, {card}, kToInterpretation, 0.0f,
                                               TarotCardPile::TweenFlags::None);
    if (auto* pile = stage.Theatre().GetPile(pileName)) {
        pile->Fade(1.0f, 0.0f, kToInterpretation, 0.0f, Engine::Ease::Linear);
    }
    Engine::Ref<TarotView> owner = group;
    // The move can outlast the screen, so the callback holds Refs and checks them. If mbInit is
    // false, Shutdown has already run and the view must not be switched again.
    auto done = [self = Engine::Ref<TarotReadingView>(this), owner] {
        auto* view = self.Get();
        if (!view) {
            return; // the screen went with its scene
        }
        if (view->holdsBlock) {
            view->holdsBlock = false;
            UIHost::Get()->RequestUnblockInput(view->inputToken);
        }
        if (auto* g = owner.Get(); g && view->mbInit) {
            g->SetView(TarotSubView::Interpretation);
        }
    };
    // Without an active move, for example when a pile is missing, there is nothing to append to.
    // Calling done directly still releases the input block and switches the view.
    if (move.IsActive()) {
        move.AppendCallback(done);
    } else {
        done();
    }
}

void TarotReadingView::Reveal(int index) {
    UIHost::PlayButtonClick();
    auto* card = layoutCards[static_cast<std::size_t>(index)];
    card->KillPulseAndRotate();
    card->HideBack(true);
    card->HideButton(true);
    card->RemoveAllListeners();
    SendToInterpretation(index, true);
}

void TarotReadingView::OpenInReview(int index) {
    UIHost::PlayButtonClick();
    // Review takes no input block, so hiding the buttons is what keeps a second card from being
    // tapped during the move.
    HideCardButtons();
    SendToInterpretation(index, false);
}

void TarotReadingView::HandleDialogClicker() {
    auto* swiper = Group() ? Group()->swiper.Get() : nullptr;
    // A click advances the dialog only on page 1 with the swiper at rest; on page 0 or during a
    // swipe it does nothing.
    if (dc && dc->sayDialog && swiper && swiper->Page() == 1 && !swiper->IsMoving()) {
        dc->sayDialog->NextLine();
    }
}

void TarotReadingView::HandePageTransition(bool bStartOfTransition, int, int targetPage) {
    // Acts at the end of a swipe only, so one page change does not start two lines.
    if (bStartOfTransition || !dc) {
        return;
    }
    if (targetPage == 0) {
        SayInstructionalText();
        return;
    }
    if (auto* group = Group()) {
        group->SayPageLine(characterToShow, &TarotCharacterData::swipeDuringReviewPool, "Review_Session_TP");
    }
}

bool TarotReadingView::OnGoBack() {
    auto* group = Group();
    if (!group) {
        return true;
    }
    // Leaving during a reading only raises the warning here; the progress and the stage stay
    // untouched.
    if (readingState == ReadingState::InProgress) {
        group->ShowReadingExitWarningPopup();
        return true;
    }
    if (group->readingTheatre) {
        group->readingTheatre->CloseTheatre();
    }
    if (auto* menu = MenuScreenSetup::Active()) {
        menu->PlayMainMenuTheme();
    }
    group->SetView(TarotSubView::CharacterSelect);
    return true;
}

void TarotReadingView::Shutdown() {
    if (!mbInit) {
        return;
    }
    // Cleared first, so a card move that is still running sees it in done and does not switch
    // views.
    mbInit = false;
    // Only the cards still on the stage: closing the stage frees the layout's cards.
    if (auto* group = Group(); group && group->readingTheatre) {
        if (auto* pile = group->readingTheatre->Theatre().GetPile(TarotCardLayout::GetLayoutPileName(cardLayout))) {
            // The tap listeners capture this view and the cards can outlive it, so they are
            // removed now. The cards come from the pile because the pointers in layoutCards may
            // already be freed.
            for (auto* card : pile->GetAllCards()) {
                card->RemoveAllListeners();
            }
        }
    }
    layoutCards.clear();
    if (auto* group = Group()) {
        group->CloseCardScreen(false);
    }
    if (holdsBlock) {
        holdsBlock = false;
        UIHost::Get()->RequestUnblockInput(inputToken);
    }
    UIMenuViewWithBack::Shutdown();
}

} // namespace Talvorin
