/*
 * Shows the meaning of one card from the current tarot session and then returns that card to the
 * reading layout. Initialize reads the static characterToShow and sessionCardIndex, so both have
 * to be set before it runs, and it hands the tarot group callbacks for swipes and taps. A tap
 * leads through HandleDialogClicker either to the next dialogue line or to GameOver, which blocks
 * input, sends the card back and switches to the reading screen from a completion callback. mbInit
 * and holdsBlock let that callback and Shutdown run in either order.
 */
#include "dailies/TarotCardInterpretationView.h"

#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/InterpretationText.h"
#include "dailies/PileNames.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotReadingView.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotSwiper.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "save/SessionSaveFileManager.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// These statics outlive a single view, so the reset puts back the same defaults the header
// declares.
const Engine::ResetRegistration kReset{"Talvorin::TarotCardInterpretationView", [] {
                                           TarotCardInterpretationView::characterToShow = TarotCharacters::Kesh;
                                           TarotCardInterpretationView::state =
                                               TarotCardInterpretationView::InterpState::None;
                                           TarotCardInterpretationView::sessionCardIndex = -1;
                                       }};

constexpr float kBack = 0.4f;

DailyTarotManager* Tarot() { return DailiesServices::Get().tarot; }

// Without a localization manager the key itself is shown instead of a text.
std::string CardText(const std::string& key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, DataBase::Cards) : key;
}

} // namespace

void TarotCardInterpretationView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(cardTitle, cardReading, cardImage, cardLayoutName, cardLayoutLabel, cardOrientation, fader);
}

// Null when the parent is missing or is not a TarotView, so callers test the result.
TarotView* TarotCardInterpretationView::Group() const { return dynamic_cast<TarotView*>(Parent()); }

void TarotCardInterpretationView::Initialize() {
    if (mbInit) {
        return;
    }
    auto* group = Group();
    auto* tarot = Tarot();
    // Leaving here keeps mbInit false: a later Initialize can try again, and Shutdown has nothing
    // to undo.
    if (!group || !tarot || !tarot->Content()) {
        Logger::LogError("TarotCardInterpretationView: the tarot screen is not set up");
        return;
    }
    UIMenuViewWithBack::Initialize();
    dc = Tessel::DialogController::Instance();
    // Both callbacks capture a bare this, so they are valid only while this view lives.
    group->OpenCardScreen(
        TarotSubView::Interpretation, characterToShow,
        [this](bool start, int source, int target) { HandlePageTransition(start, source, target); },
        [this] { HandleDialogClicker(); }, true);
    if (auto* swiper = group->swiper.Get()) {
        swiper->SetSwipeEnabled(true);
        swiper->ShowIndicator(true, 0);
        // Page 0 puts the marker at 1, the same 1 - targetPage rule that HandlePageTransition
        // uses.
        swiper->MoveMarker(1, 0);
    }
    const auto& session = TarotShuffleView::cardSession();
    // The default index of -1 fails the first test, so the list is indexed only with a valid
    // position that also has card data.
    const bool known = sessionCardIndex >= 0 && static_cast<std::size_t>(sessionCardIndex) < session.cards.size() &&
                       session.cards[static_cast<std::size_t>(sessionCardIndex)].data;
    bool reversed = false;
    if (known) {
        const auto& card = session.cards[static_cast<std::size_t>(sessionCardIndex)];
        reversed = card.isReversed;
        // The conditional yields a temporary vector in both cases, a copy of the names or an empty
        // list, and the const reference keeps it alive to the end of this block.
        const auto& names = session.reading ? session.reading->layoutNames : std::vector<std::string>{};
        if (cardLayoutName) {
            // Card 1 takes names[1]; a list too short for the index clears the label rather than
            // leaving old text.
            cardLayoutName->SetText(static_cast<std::size_t>(sessionCardIndex) < names.size()
                                        ? names[static_cast<std::size_t>(sessionCardIndex)]
                                        : std::string());
        }
        if (cardTitle) {
            cardTitle->SetText(CardText(card.data->CardLocKey));
        }
        if (cardOrientation) {
            cardOrientation->SetText(InterpretationText::OrientationWord(reversed));
        }
        if (cardReading) {
            cardReading->SetText(InterpretationText::Compose(CardText(card.data->GetReading(reversed))));
        }
    } else {
        // The screen still opens without a card: the labels keep their text and the sound below is
        // the one for an upright card.
        Logger::LogError("TarotCardInterpretationView: the session holds no card " + std::to_string(sessionCardIndex));
    }
    if (cardImage) {
        cardImage->gameObject().SetActive(false);
    }
    if (fader) {
        fader->alpha = 0.0f;
        Engine::DOFade(*fader, 1.0f, 0.3f);
    }
    UIHost::Get()->PlaySFX(InterpretationText::StingSound(reversed));
    mbInit = true;
}

// Taps are ignored while the pages move. On page 1 a tap advances the dialogue; on another page,
// or without a swiper, it leaves the screen.
void TarotCardInterpretationView::HandleDialogClicker() {
    auto* swiper = Group() ? Group()->swiper.Get() : nullptr;
    if (swiper && swiper->IsMoving()) {
        return;
    }
    if (swiper && swiper->Page() == 1) {
        if (dc && dc->sayDialog) {
            dc->sayDialog->NextLine();
        }
        return;
    }
    UIHost::PlayButtonClick();
    GameOver();
}

void TarotCardInterpretationView::GameOver() {
    auto* group = Group();
    if (!group || !group->readingTheatre) {
        return;
    }
    if (fader) {
        Engine::DOFade(*fader, 0.0f, 0.2f);
    }
    auto& stage = *group->readingTheatre;
    auto& theatre = stage.Theatre();
    auto* interp = theatre.GetPile(PileNames::InterpCard);
    auto* card = interp ? interp->GetTopCard() : nullptr;
    // The listeners go before the card starts moving, so a second tap on this area cannot start
    // the return again.
    if (auto* tap = stage.tapArea.Get()) {
        tap->onClick.RemoveAllListeners();
    }
    const auto layoutPile = TarotCardLayout::GetLayoutPileName(TarotReadingView::cardLayout);
    if (auto* pile = theatre.GetPile(layoutPile)) {
        pile->Fade(0.0f, 1.0f, 0.3f, 0.0f, Engine::Ease::Linear);
    }
    // The token is given back once, by the callback below or by Shutdown; whichever comes first
    // clears holdsBlock.
    inputToken = UIHost::Get()->RequestBlockInput();
    holdsBlock = true;
    Engine::Ref<TarotView> owner = group;
    // Read now because state is static and may have changed by the time the callback runs.
    const bool wasNew = state == InterpState::New;
    auto done = [self = Engine::Ref<TarotCardInterpretationView>(this), owner, wasNew] {
        auto* view = self.Get();
        if (!view) {
            return; // the screen went with its scene
        }
        if (view->holdsBlock) {
            view->holdsBlock = false;
            UIHost::Get()->RequestUnblockInput(view->inputToken);
        }
        TarotReadingView::readingState =
            wasNew ? TarotReadingView::ReadingState::InProgress : TarotReadingView::ReadingState::Review;
        // Shutdown clears mbInit, so a view closed during the move no longer forces a switch to
        // the reading screen.
        if (auto* g = owner.Get(); g && view->mbInit) {
            g->SetView(TarotSubView::Reading);
        }
    };
    Engine::Sequence move;
    if (card) {
        // TarotCardPile reads NegativeLocator as "first empty slot", which aims the card at a gap
        // in the layout instead of at locator 0.
        move = theatre.SendTheseCards(PileNames::InterpCard, layoutPile, {card}, kBack, 0.0f,
                                      TarotCardPile::TweenFlags::NegativeLocator);
    }
    if (move.IsActive()) {
        move.AppendCallback(done);
    } else {
        // With no card or no running move, nothing would call the callback later, and input would
        // stay blocked.
        done();
    }
}

void TarotCardInterpretationView::HandlePageTransition(bool bStartOfTransition, int, int targetPage) {
    auto* swiper = Group() ? Group()->swiper.Get() : nullptr;
    if (bStartOfTransition) {
        if (swiper) {
            // The marker runs opposite to the pages: page 0 gives 1 and page 1 gives 0.
            swiper->MoveMarker(static_cast<float>(1 - targetPage), 0.3f);
        }
        return;
    }
    if (!dc) {
        return;
    }
    // Speech stops on arrival at either page; only page 1 then starts a new line.
    dc->StopSayDialog();
    if (targetPage != 1) {
        return;
    }
    if (auto* group = Group()) {
        group->SayPageLine(characterToShow, &TarotCharacterData::swipeDuringReadingPool, "Reading_Session_TP");
    }
}

bool TarotCardInterpretationView::OnGoBack() {
    if (auto* group = Group()) {
        group->ShowReadingExitWarningPopup();
    }
    return true;
}

void TarotCardInterpretationView::Shutdown() {
    if (!mbInit) {
        return;
    }
    // Cleared first, so a card move still under way finds the view closed when it ends.
    mbInit = false;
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
