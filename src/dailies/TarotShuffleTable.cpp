/*
 * Drives the tarot deck through its states by moving cards between the theatre's named piles.
 * Entering a state reports it through the hooks and then offers cards to tap; the tap blocks input
 * and starts the moves, and the end of the moves unblocks input and enters the next state.
 * WhenAllEnd joins these steps, so the flow runs in callbacks rather than in one call. The picks
 * are kept in tap order until they have flown to the layout pile. The theatre is held by reference
 * and must outlive the table.
 */
#include "dailies/TarotShuffleTable.h"

#include <algorithm>

#include "dailies/PileNames.h"

namespace Talvorin {

namespace {

constexpr float kMove = 0.4f;
constexpr float kSpreadCard = 0.2f;
constexpr float kSpreadInterval = 0.08f;
constexpr float kDeckFade = 0.4f;

} // namespace

TarotShuffleTable::TarotShuffleTable(TarotReadingTheatre& theatre_, int cardsInLayout_, std::string layoutPile_,
                                     Hooks hooks_)
    : theatre(theatre_), cardsInLayout(cardsInLayout_), layoutPile(std::move(layoutPile_)), hooks(std::move(hooks_)) {}

void TarotShuffleTable::Block(bool block) const {
    if (hooks.blockInput) {
        hooks.blockInput(block);
    }
}

void TarotShuffleTable::Sound(std::string_view sound) const {
    if (hooks.playSound) {
        hooks.playSound(sound);
    }
}

// The count comes from the locators of ShuffleMain, the pile that Shuffle later gathers these
// cards into.
void TarotShuffleTable::LayOutDeck() {
    theatre.AddCards(PileNames::CenterCard, theatre.GetLocatorCount(PileNames::ShuffleMain), false);
    if (auto* center = theatre.GetPile(PileNames::CenterCard)) {
        for (auto* card : center->GetPileVisibleCards()) {
            card->HideAll();
            card->HideBack(false);
        }
    }
}

// Relies on the enum values being consecutive. Finished is the end: a further call leaves the
// state as it is.
void TarotShuffleTable::AdvanceShuffleState() {
    if (shuffleState != ShuffleState::Finished) {
        shuffleState = static_cast<ShuffleState>(static_cast<int>(shuffleState) + 1);
    }
}

void TarotShuffleTable::AdvanceAndUpdateShuffleState() {
    AdvanceShuffleState();
    ProcessNewShuffleState();
}

void TarotShuffleTable::ProcessNewShuffleState() {
    // Buttons are reset before the new state offers its own, so a card offered by the previous
    // state cannot be tapped in this one.
    theatre.ResetAllButtons();
    if (hooks.entered) {
        hooks.entered(shuffleState);
    }
    // The state is read again after the hook has returned, so the table must survive the hook even
    // when Finished makes the screen close.
    switch (shuffleState) {
    case ShuffleState::WaitingForShuffleTap: OfferTopCard(PileNames::CenterCard, [this] { Shuffle(); }); break;
    case ShuffleState::WaitingForCuttingTap: OfferTopCard(PileNames::CenterStack, [this] { Cut(); }); break;
    case ShuffleState::WaitingForPilePick:
        for (int pile = 0; pile < 3; ++pile) {
            const std::string_view name = pile == 0 ? PileNames::Cut0 : pile == 1 ? PileNames::Cut1 : PileNames::Cut2;
            // The pile number is captured by value, since the tap comes long after the loop has
            // ended.
            OfferTopCard(name, [this, pile] {
                Sound("buttonClick");
                PickPile(pile);
            });
        }
        break;
    case ShuffleState::WaitingForCardPicks: Spread(); break;
    default: break;
    }
}

void TarotShuffleTable::OfferTopCard(std::string_view pile, std::function<void()> onTap) {
    auto* p = theatre.GetPile(pile);
    auto* top = p ? p->GetTopCard() : nullptr;
    if (!top) {
        return;
    }
    // Drops listeners from an earlier offer, so that offering the same card twice does not run the
    // step twice.
    top->RemoveAllListeners();
    top->HideButton(false);
    // The offer is good for one tap. Clearing the listeners from inside one of them works because
    // Tap iterates over a copy.
    top->AddTapListener([top, onTap = std::move(onTap)] {
        top->RemoveAllListeners();
        top->HideButton(true);
        onTap();
    });
}

void TarotShuffleTable::ShowDeckForSwipe() {
    auto* center = theatre.GetPile(PileNames::CenterCard);
    if (!center) {
        return;
    }
    Block(true);
    auto fade = center->Fade(0.0f, 1.0f, kDeckFade, 0.0f, Engine::Ease::Linear);
    WhenAllEnd({fade}, [this] {
        Block(false);
        // The state goes from the swipe instructions (1) to the shuffle tap (2) without being
        // processed, so its line and offer are skipped. The end of Shuffle then advances to the
        // cut (3).
        OfferTopCard(PileNames::CenterCard, [this] {
            AdvanceShuffleState();
            Shuffle();
        });
    });
}

// The moves share one counter: with three moves it starts at 3, and the callback that brings it to
// 0 runs done. The weak pointer to alive expires with the table, so done, which captures the
// table, is not called after its destruction.
void TarotShuffleTable::WhenAllEnd(std::vector<Engine::Sequence> moves, std::function<void()> done) {
    auto left = std::make_shared<int>(static_cast<int>(moves.size()));
    auto finish = [left, done = std::move(done), weak = std::weak_ptr<bool>(alive)] {
        if (--*left == 0 && !weak.expired()) {
            done();
        }
    };
    for (auto& move : moves) {
        if (move.IsActive()) {
            move.AppendCallback(finish);
        } else {
            // A sequence that is not active would not reach an appended callback, so it counts as
            // ended at once. If none is active, done runs before this method returns.
            finish();
        }
    }
    if (moves.empty()) {
        // With no moves the counter is 0; raising it to 1 lets finish bring it back to 0 and run
        // done.
        ++*left;
        finish();
    }
}

void TarotShuffleTable::Shuffle() {
    Sound("buttonClick");
    Block(true);
    Sound("fastShuffle");
    theatre.SetPileVisual(PileNames::CenterCard, false, true, false, true, true);
    auto gather = theatre.SendCard(PileNames::CenterCard, PileNames::ShuffleMain, -1, kMove, 0.0f);
    // The second move starts from the first one's callback because its cards must have reached
    // ShuffleMain. One input block covers both.
    WhenAllEnd({gather}, [this] {
        auto stack = theatre.SendCard(PileNames::ShuffleMain, PileNames::CenterStack, -1, kMove, 0.0f);
        WhenAllEnd({stack}, [this] {
            Block(false);
            AdvanceAndUpdateShuffleState();
        });
    });
}

void TarotShuffleTable::Cut() {
    Sound("buttonClick");
    Block(true);
    auto* stack = theatre.GetPile(PileNames::CenterStack);
    const int t = stack ? stack->Total() : 0;
    // Each move takes its cards from the stack at once, so the three draw in pile order.
    auto first = theatre.SendCard(PileNames::CenterStack, PileNames::Cut0, t / 3, kMove, 0.0f);
    auto second = theatre.SendCard(PileNames::CenterStack, PileNames::Cut1, t / 3, kMove, 0.0f);
    // The last pile takes the remainder of the integer division: 20 cards are cut into 6, 6 and 8.
    auto third = theatre.SendCard(PileNames::CenterStack, PileNames::Cut2, t - 2 * (t / 3), kMove, 0.0f);
    WhenAllEnd({first, second, third}, [this] {
        Block(false);
        AdvanceAndUpdateShuffleState();
    });
}

void TarotShuffleTable::PickPile(int pile) {
    // The tapped card has withdrawn its own offer, but the tops of the other two piles still carry
    // theirs and could start a second pick.
    for (auto name : {PileNames::Cut0, PileNames::Cut1, PileNames::Cut2}) {
        if (auto* p = theatre.GetPile(name); p && p->GetTopCard()) {
            p->GetTopCard()->HideButton(true);
            p->GetTopCard()->RemoveAllListeners();
        }
    }
    Block(true);
    struct Route {
        std::string_view from, to;
    };
    // The row is the picked pile. Its first route brings that pile back to CenterStack and the
    // other two send the rejected piles off the screen.
    const Route routes[3][3] = {
        {{PileNames::Cut0, PileNames::CenterStack},
         {PileNames::Cut1, PileNames::Offscreen1},
         {PileNames::Cut2, PileNames::Offscreen2}},
        {{PileNames::Cut1, PileNames::CenterStack},
         {PileNames::Cut0, PileNames::Offscreen0},
         {PileNames::Cut2, PileNames::Offscreen3}},
        {{PileNames::Cut2, PileNames::CenterStack},
         {PileNames::Cut0, PileNames::Offscreen2},
         {PileNames::Cut1, PileNames::Offscreen3}},
    };
    std::vector<Engine::Sequence> moves;
    for (const auto& route : routes[std::clamp(pile, 0, 2)]) {
        moves.push_back(theatre.SendCard(route.from, route.to, -1, kMove, 0.0f));
    }
    WhenAllEnd(std::move(moves), [this] {
        Block(false);
        AdvanceAndUpdateShuffleState();
    });
}

void TarotShuffleTable::FreeOffscreen() {
    for (auto name : {PileNames::Offscreen0, PileNames::Offscreen1, PileNames::Offscreen2, PileNames::Offscreen3}) {
        theatre.ClearPile(name);
    }
}

void TarotShuffleTable::Spread() {
    pickedCards.clear();
    if (hooks.picksLeft) {
        hooks.picksLeft(RemainingPicks());
    }
    theatre.AddCards(PileNames::CenterStack, theatre.GetLocatorCount(PileNames::PickStack), true);
    theatre.SetPileVisual(PileNames::CenterStack, false, true, false, true, true);
    auto spread = theatre.SendCard(PileNames::CenterStack, PileNames::PickStack, -1, kSpreadCard, kSpreadInterval);
    Sound("slowShuffle");
    // The rejected piles finished their flight before PickPile's callback entered this state, so
    // their cards can be freed now.
    FreeOffscreen();
    Block(true);
    WhenAllEnd({spread}, [this] {
        Block(false);
        auto* pick = theatre.GetPile(PileNames::PickStack);
        if (!pick) {
            return;
        }
        for (auto* card : pick->GetAllCards()) {
            // Unlike an OfferTopCard offer, these listeners stay after a tap, so a second tap on
            // the same card can undo the pick.
            card->HideButton(false);
            card->AddTapListener([this, card] { TapSpreadCard(card); });
        }
    });
}

void TarotShuffleTable::TapSpreadCard(TarotShuffleCard* card) {
    Sound("buttonClick");
    // Being in pickedCards decides the tap's meaning: a new card is picked, a picked one is put
    // back.
    auto it = std::find(pickedCards.begin(), pickedCards.end(), card);
    if (it == pickedCards.end()) {
        card->HideGlow(false);
        card->drawOrder = nextFront++;
        pickedCards.push_back(card);
        if (hooks.picksLeft) {
            hooks.picksLeft(RemainingPicks());
        }
        // Reaching the layout's count ends the picking at once: in a layout of three, the third
        // pick leaves no chance to undo.
        if (static_cast<int>(pickedCards.size()) == cardsInLayout) {
            FinishPicking();
        }
        return;
    }
    card->HideGlow(true);
    pickedCards.erase(it);
    // Picked cards stay on top of the spread.
    if (auto* pick = theatre.GetPile(PileNames::PickStack)) {
        // The whole spread is renumbered in pile order first and the picks after it. This sinks
        // the card just put back into its old place, while the remaining picks get higher numbers.
        for (auto* c : pick->GetAllCards()) {
            c->drawOrder = nextFront++;
        }
    }
    for (auto* c : pickedCards) {
        c->drawOrder = nextFront++;
    }
    if (hooks.picksLeft) {
        hooks.picksLeft(RemainingPicks());
    }
}

void TarotShuffleTable::FinishPicking() {
    auto* pick = theatre.GetPile(PileNames::PickStack);
    if (!pick) {
        return;
    }
    std::vector<TarotShuffleCard*> rest;
    for (auto* card : pick->GetAllCards()) {
        // From here a tap can no longer change pickedCards, which the second move below still
        // needs.
        card->RemoveAllListeners();
        card->HideButton(true);
        if (std::find(pickedCards.begin(), pickedCards.end(), card) == pickedCards.end()) {
            rest.push_back(card);
        }
    }
    Block(true);
    auto away = theatre.SendTheseCards(PileNames::PickStack, PileNames::Offscreen1, rest, kMove, 0.0f,
                                       TarotCardPile::TweenFlags::None);
    WhenAllEnd({away}, [this] {
        // The unpicked cards are freed once they are off the screen, and only then do the picks
        // leave for the layout.
        FreeOffscreen();
        // The picks are passed in the order they were tapped. Picking A, then B, then undoing and
        // repeating A gives B, A.
        auto toLayout = theatre.SendTheseCards(PileNames::PickStack, layoutPile, pickedCards, kMove, 0.0f,
                                               TarotCardPile::TweenFlags::None);
        WhenAllEnd({toLayout}, [this] {
            Block(false);
            // Cleared before Finished is entered, so the hook sees no picks. Entering the state
            // comes last because it may close the screen.
            pickedCards.clear();
            AdvanceAndUpdateShuffleState();
        });
    });
}

} // namespace Talvorin
