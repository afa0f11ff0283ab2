#pragma once
// The card table of the shuffle screen: the deck laid out, the shuffle, the cut into three
// piles, the pile pick, the fanned spread and the card picks that fly into the reading's
// layout. The screen around it speaks the lines; the table moves the cards, asks for input
// blocks around every move and reports each state it enters.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dailies/TarotReadingTheatre.h"

namespace Talvorin {

class TarotShuffleTable {
public:
    enum class ShuffleState {
        WaitingForReadingInstructions = 0,
        WaitingForSwipeInstructions = 1,
        WaitingForShuffleTap = 2,
        WaitingForCuttingTap = 3,
        WaitingForPilePick = 4,
        WaitingForCardPicks = 5,
        Finished = 6,
    };
    struct Hooks {
        std::function<void(bool block)> blockInput;
        std::function<void(std::string_view sound)> playSound;
        // A state was entered; the screen says its line (the picks left in the card picks).
        std::function<void(ShuffleState state)> entered;
        // The number of picks still to make changed.
        std::function<void(int remaining)> picksLeft;
    };

    TarotShuffleTable(TarotReadingTheatre& theatre, int cardsInLayout, std::string layoutPile, Hooks hooks);

    // As many cards in the centre as the table's deck has places, their backs shown (slots only).
    void LayOutDeck();
    ShuffleState State() const { return shuffleState; }
    void AdvanceShuffleState();
    void ProcessNewShuffleState();
    void AdvanceAndUpdateShuffleState();
    // The swipe reminder's deck: faded in, and a tap passes the shuffle tap without entering it.
    void ShowDeckForSwipe();

    const std::vector<TarotShuffleCard*>& PickedCards() const { return pickedCards; }
    int RemainingPicks() const { return cardsInLayout - static_cast<int>(pickedCards.size()); }

private:
    void Shuffle();
    void Cut();
    void PickPile(int pile);
    void Spread();
    void TapSpreadCard(TarotShuffleCard* card);
    void FinishPicking();
    void OfferTopCard(std::string_view pile, std::function<void()> onTap);
    void Block(bool block) const;
    void Sound(std::string_view sound) const;
    void FreeOffscreen();
    // Runs `done` once every given move has ended.
    void WhenAllEnd(std::vector<Engine::Sequence> moves, std::function<void()> done);

    TarotReadingTheatre& theatre;
    int cardsInLayout;
    std::string layoutPile;
    Hooks hooks;
    ShuffleState shuffleState = ShuffleState::WaitingForReadingInstructions;
    std::vector<TarotShuffleCard*> pickedCards;
    int nextFront = 1 << 20; // draw orders above every card the stage made
    // Move callbacks outliving the table find it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Talvorin
