/*
 * Runs the shuffle screen around a TarotShuffleTable: it prepares the card session, speaks the
 * lines for each state and hands over to the reading screen at the end. Initialize wires the
 * table's hooks to this view, so state changes arrive in Entered and pick counts in SayRemaining.
 * Lines that end and swipes that land advance the table in turn. Layout, character and session are
 * static, shared by all instances, and the first two must be set before Initialize. Shutdown
 * undoes the wiring and returns the input blocks still held.
 */
#include "dailies/TarotShuffleView.h"

#include "dailies/DailiesServices.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/TarotCardInterpretationView.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotDialogue.h"
#include "dailies/TarotReadingView.h"
#include "dailies/TarotSayBox.h"
#include "dailies/TarotSwiper.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/SessionSaveFileManager.h"
#include "ui/GameOverlay.h"
#include "ui/NavBar.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Static state outlives the view, so it is registered here to be put back to its defaults on a
// reset.
const Engine::ResetRegistration kReset{"Talvorin::TarotShuffleView", [] {
                                           TarotShuffleView::cardLayout = CardLayout::None;
                                           TarotShuffleView::characterToShow = TarotCharacters::Kesh;
                                           TarotShuffleView::cardSession().Clear();
                                       }};

DailyTarotManager* Tarot() { return DailiesServices::Get().tarot; }

// Gives null when the manager, its content or the character's data is missing; callers have to
// check.
const TarotCharacterData* Character(TarotCharacters who) {
    auto* tarot = Tarot();
    return tarot && tarot->Content() ? tarot->Content()->GetCharacterData(who) : nullptr;
}

} // namespace

// Built on first use and kept after the view is gone, so the drawn cards remain available to later
// screens.
TarotCardSession& TarotShuffleView::cardSession() {
    static TarotCardSession session;
    return session;
}

// Covers a view destroyed without Shutdown, whose blocks would otherwise keep input locked.
TarotShuffleView::~TarotShuffleView() {
    for (int token : blockTokens) {
        UIHost::Get()->RequestUnblockInput(token);
    }
}

// Null when the parent is not a TarotView, which is why callers test the result.
TarotView* TarotShuffleView::Group() const { return dynamic_cast<TarotView*>(Parent()); }

TarotShuffleView::ShuffleState TarotShuffleView::State() const {
    return table ? table->State() : ShuffleState::WaitingForReadingInstructions;
}

void TarotShuffleView::Block(bool block) {
    // Only new blocks are refused while the screen is closed. Releases still pass, as Shutdown
    // clears mbInit before it gives the tokens back.
    if (block && !mbInit) {
        return; // a move outliving the screen holds no block
    }
    if (block) {
        blockTokens.push_back(UIHost::Get()->RequestBlockInput());
    } else if (!blockTokens.empty()) {
        // Tokens are interchangeable here, so the newest is returned first. An unblock with none
        // held does nothing.
        UIHost::Get()->RequestUnblockInput(blockTokens.back());
        blockTokens.pop_back();
    }
}

// Needs the manager and its content, which Initialize checks before calling.
void TarotShuffleView::PrepareSession() {
    auto* tarot = Tarot();
    const auto* reading = tarot->Content()->GetReadingData(TarotCardLayout::Layout2ReadingType(cardLayout));
    if (!reading) {
        Logger::LogError("TarotShuffleView: no reading data for the layout");
        cardSession().Clear();
        return;
    }
    auto& record = tarot->SessionSave();
    const auto saved = record.GetTarotLastSession();
    // Until the FTUE is completed, a saved session is reused if its size fits the layout: three
    // saved cards fit a layout of three, but not one of five.
    if (!tarot->IsFTUE_All_Completed() && saved.size() == reading->NumberOfCardsInLayout()) {
        cardSession().RestoreOrDraw(characterToShow, *reading, saved);
    } else {
        // Otherwise a new session is set up. The saved one is passed along only once the FTUE is
        // completed; before that, a save of the wrong size is ignored.
        cardSession().SetupSession(characterToShow, *reading, tarot->IsFTUE_All_Completed() ? &saved : nullptr);
    }
    // Stored and exported before the first card is touched, so leaving halfway through the shuffle
    // still leaves this session in the save.
    record.SetTarotLastSession(cardSession().GetSaveSession());
    record.ExportToFile();
}

void TarotShuffleView::Initialize() {
    if (mbInit) {
        return;
    }
    auto* group = Group();
    auto* tarot = Tarot();
    // Checked before the base class is initialized: on failure mbInit stays false, so Shutdown has
    // nothing to undo and a later call can try again.
    if (!group || !group->readingTheatre || !tarot || !tarot->Content()) {
        Logger::LogError("TarotShuffleView: the tarot screen is not set up");
        return;
    }
    UIMenuViewWithBack::Initialize();
    dc = Tessel::DialogController::Instance();
    group->OpenCardScreen(
        TarotSubView::Shuffle, characterToShow,
        [this](bool start, int source, int target) { HandlePageTransition(start, source, target); },
        [this] {
            auto* swiper = Group() ? Group()->swiper.Get() : nullptr;
            // A tap during a page move is ignored, so that a swipe does not also skip a line.
            if (dc && dc->sayDialog && !(swiper && swiper->IsMoving())) {
                dc->sayDialog->NextLine();
            }
        },
        false);
    auto& stage = *group->readingTheatre;
    stage.Theatre().SetParticleBackground(characterToShow);
    // Lets go of a table that Shutdown had to keep because it was closing from within that table's
    // own call.
    retired.reset();
    PrepareSession();

    TarotShuffleTable::Hooks hooks;
    hooks.blockInput = [this](bool block) { Block(block); };
    hooks.playSound = [](std::string_view sound) { UIHost::Get()->PlaySFX(std::string(sound)); };
    hooks.entered = [this](ShuffleState state) { Entered(state); };
    hooks.picksLeft = [this](int remaining) { SayRemaining(remaining); };
    table = std::make_unique<TarotShuffleTable>(stage.Theatre(),
                                                TarotCardLayout::GetNumCardsInLayout(*tarot->Content(), cardLayout),
                                                std::string(TarotCardLayout::GetLayoutPileName(cardLayout)), hooks);
    table->LayOutDeck();
    // Must be set before the first state is processed: Entered, SayRemaining and Block(true) do
    // nothing while it is false, and the intro would not be spoken.
    mbInit = true;
    table->ProcessNewShuffleState();
}

void TarotShuffleView::SayInstruction(Instruction_Lines line) {
    auto* tarot = Tarot();
    if (dc && tarot && tarot->Content()) {
        dc->Say(nullptr, tarot->Content()->GetInstructionText(line), nullptr, false, false);
    }
}

void TarotShuffleView::SayRemaining(int remaining) {
    auto* tarot = Tarot();
    // Zero is passed when the last card is picked; no line is said then, as the cards are about to
    // fly to the layout.
    if (mbInit && remaining > 0 && dc && tarot && tarot->Content()) {
        dc->Say(nullptr,
                Runtime::Format(tarot->Content()->GetInstructionText(Instruction_Lines::ChooseCards), remaining),
                nullptr, false, false);
    }
}

void TarotShuffleView::Entered(ShuffleState state) {
    if (!mbInit) {
        return;
    }
    // Ends the previous state's line before the new state speaks.
    if (dc) {
        dc->StopSayDialog();
    }
    auto* group = Group();
    auto* swiper = group ? group->swiper.Get() : nullptr;
    const auto* character = Character(characterToShow);
    auto* tarot = Tarot();
    if (!dc || !character || !tarot) {
        return;
    }
    const auto who = characterToShow;
    auto* controller = dc;
    switch (state) {
    case ShuffleState::WaitingForReadingInstructions: {
        if (swiper) {
            // The intro plays on page 1 with swiping off, so the player cannot leave it for the
            // deck on page 0.
            swiper->SetSwipeEnabled(false);
            swiper->GoToPage(1, false, false);
            swiper->ShowIndicator(false);
        }
        const CharacterText intro = cardLayout == CardLayout::Layout3Card ? character->reading3CardIntroText
                                                                          : character->readingSpecialtyIntroText;
        TarotDialogue::ShowPortrait(*controller, who, TarotDialogue::Expression(intro, who, *tarot->Content()),
                                    TarotDialogue::Position::Middle, nullptr, false);
        // The steps are chained: the line ends, the portrait leaves, then the table advances. The
        // screen may have closed by then, hence the test for the table.
        TarotDialogue::SayLine(*controller, who, intro, [this, controller, who] {
            TarotDialogue::HidePortrait(*controller, who, TarotDialogue::Position::OffscreenRight, [this] {
                if (table) {
                    table->AdvanceAndUpdateShuffleState();
                }
            });
        });
        break;
    }
    case ShuffleState::WaitingForSwipeInstructions: {
        if (swiper) {
            // Swiping is turned on here and stays on for the states that follow, which is why
            // GetSwipeText has lines for them.
            swiper->SetSwipeEnabled(true);
            swiper->GoToPage(0, false, false);
            swiper->ShowIndicator(true, 0);
            swiper->MoveMarker(0, 0);
        }
        controller->PortraitShow(controller->GetCharacter(who),
                                 TarotDialogue::Expression(CharacterText{}, who, *tarot->Content()), 0, 0,
                                 TarotDialogue::Position::Middle, TarotDialogue::Position::Middle, nullptr, false);
        table->ShowDeckForSwipe();
        TarotDialogue::SayLine(*controller, who, character->swipeReminderText, [this] {
            auto* s = Group() ? Group()->swiper.Get() : nullptr;
            // If the player is on another page when the line ends, the state waits;
            // HandlePageTransition advances it on the return to page 0.
            if (table && (!s || s->Page() == 0)) {
                table->AdvanceAndUpdateShuffleState();
            }
        });
        break;
    }
    case ShuffleState::WaitingForShuffleTap: SayInstruction(Instruction_Lines::ShuffleCards); break;
    case ShuffleState::WaitingForCuttingTap: SayInstruction(Instruction_Lines::CutPiles); break;
    case ShuffleState::WaitingForPilePick: SayInstruction(Instruction_Lines::ChoosePile); break;
    case ShuffleState::WaitingForCardPicks: break; // the spread says the picks left
    case ShuffleState::Finished:
        // This runs inside the table's ProcessNewShuffleState. The flag tells Shutdown, which the
        // view change may trigger, to keep the table alive until that call has returned.
        inTableCall = true;
        GameOver();
        inTableCall = false;
        break;
    }
}

void TarotShuffleView::GameOver() {
    // The reading screen's statics are filled before the switch, so they are in place if it
    // initializes within SetView.
    TarotReadingView::cardLayout = cardLayout;
    TarotReadingView::readingState = TarotReadingView::ReadingState::New;
    TarotReadingView::characterToShow = characterToShow;
    if (auto* group = Group()) {
        group->SetView(TarotSubView::Reading);
    }
}

std::string TarotShuffleView::GetSwipeText() const {
    const auto* character = Character(characterToShow);
    auto* tarot = Tarot();
    if (!character || !tarot) {
        return {};
    }
    auto& record = tarot->SessionSave();
    const auto& session = cardSession();
    // The line depends on the table's state: the two states before the shuffle share a pool and a
    // key. The intro, Finished and a missing table give an empty string.
    switch (State()) {
    case ShuffleState::WaitingForSwipeInstructions:
    case ShuffleState::WaitingForShuffleTap:
        return character->swipeDuringPreShufflePool.GetRandomPerSession("Waiting_Session_TP", session, "", record)
            .First();
    case ShuffleState::WaitingForCuttingTap:
        return character->swipeDuringPileCutPool.GetRandomPerSession("Cutting_Session_TP", session, "", record).First();
    case ShuffleState::WaitingForPilePick:
        return character->swipeDuringChoosingPool.GetRandomPerSession("PilePick_Session_TP", session, "", record)
            .First();
    case ShuffleState::WaitingForCardPicks:
        // Draws from the same pool as the pile pick under a key of its own, and passes the pile
        // pick's key as well.
        return character->swipeDuringChoosingPool
            .GetRandomPerSession("CardPick_Session_TP", session, "PilePick_Session_TP", record)
            .First();
    default: return {};
    }
}

void TarotShuffleView::HandlePageTransition(bool bStartOfTransition, int, int targetPage) {
    // Acts when a page move has landed, not when it starts.
    if (bStartOfTransition || !dc || !table) {
        return;
    }
    if (targetPage != 0) {
        // Away from the deck the character speaks and the end of the line swipes back to page 0.
        // That move lands here again with target 0 and takes the branch below.
        dc->Say(dc->GetCharacter(characterToShow), GetSwipeText(), [this] {
            if (auto* swiper = Group() ? Group()->swiper.Get() : nullptr) {
                swiper->GoToPage(0, true, true);
            }
        });
        return;
    }
    // The line spoken on the other page replaced the instruction, so the current one is said
    // again. Only the swipe instructions advance, since returning to the deck completes them.
    switch (State()) {
    case ShuffleState::WaitingForSwipeInstructions: table->AdvanceAndUpdateShuffleState(); break;
    case ShuffleState::WaitingForShuffleTap: SayInstruction(Instruction_Lines::ShuffleCards); break;
    case ShuffleState::WaitingForCuttingTap: SayInstruction(Instruction_Lines::CutPiles); break;
    case ShuffleState::WaitingForPilePick: SayInstruction(Instruction_Lines::ChoosePile); break;
    case ShuffleState::WaitingForCardPicks: SayRemaining(table->RemainingPicks()); break;
    default: break;
    }
}

bool TarotShuffleView::OnGoBack() {
    // Going back asks through the popup instead of closing, and the true result is given even
    // without a group.
    if (auto* group = Group()) {
        group->ShowReadingExitWarningPopup();
    }
    return true;
}

void TarotShuffleView::Shutdown() {
    if (!mbInit) {
        return;
    }
    // Cleared first, so that a hook called during the closing steps can neither speak nor take a
    // new block.
    mbInit = false;
    if (auto* group = Group()) {
        group->CloseCardScreen(true);
    }
    // A table left mid-move must not move the cards of a later screen.
    if (inTableCall) {
        // Destroying the table here would pull it from under its own running method, so it is
        // parked until the next Initialize.
        retired = std::move(table);
    } else {
        // Destruction expires the table's alive pointer, which turns the callbacks of moves still
        // running into no-ops.
        table.reset();
    }
    // A move still running when the screen closes gives its input blocks back.
    while (!blockTokens.empty()) {
        // Those callbacks would have released the blocks, so it is done here; each pass removes
        // one token, which ends the loop.
        Block(false);
    }
    UIMenuViewWithBack::Shutdown();
}

} // namespace Talvorin
