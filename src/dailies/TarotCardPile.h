#pragma once
// A named card pile of the tarot card stage: one slot per locator, and an overflow of cards
// that own no slot but lie on a locator's position. The pile references its cards; the stage
// owns them. Moves take their cards out at once and drop them into the target when they end.

#include <cstdint>
#include <string>
#include <vector>

#include "dailies/TarotPileLayout.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Talvorin {

class TarotShuffleCard;

class TarotCardPile {
public:
    enum class TweenFlags : std::uint16_t { None = 0, NegativeLocator = 1 };

    explicit TarotCardPile(TarotPileSpec spec);

    const std::string& Name() const { return mSpec.id; }
    int Capacity() const { return static_cast<int>(mSpec.locators.size()); }
    int Count() const;
    int Overflow() const { return static_cast<int>(mOverflow.size()); }
    int Total() const { return Count() + Overflow(); }
    const std::vector<TarotCardLocator>& GetLocators() const { return mSpec.locators; }
    bool IsLocatorEmpty(int locatorIndex) const;
    int GetEmptyLocator() const;
    int GetFilledLocator() const;

    // Returns the locator used; a card that finds its slot taken (without room made) goes to
    // the overflow, still placed on that locator when asked.
    int AddCard(int locatorIndex, TarotShuffleCard* card, bool bSetPosition, bool bMakeRoom);
    void SetCardToLocator(int locatorIndex, TarotShuffleCard& card) const;
    void SetCards(const std::vector<TarotShuffleCard*>& cards);
    // Negative: the last overflow card, else the first occupied slot.
    TarotShuffleCard* RemoveCard(int locatorIndex);
    TarotShuffleCard* ClearCard(const TarotShuffleCard* card);
    void ClearCards();

    std::vector<TarotShuffleCard*> GetAllCards() const;
    std::vector<TarotShuffleCard*> GetPileVisibleCards() const;
    const std::vector<TarotShuffleCard*>& GetPileOverflowCards() const { return mOverflow; }
    TarotShuffleCard* GetTopCard() const;
    void SetCardVisuals(bool setOnlyVisible, bool bHideFront, bool bHideBack, bool bHideGlow, bool bHideButton);

    Engine::Sequence Fade(float from, float to, float duration, float intervalDelay, Engine::Ease ease);
    int GetTweenLocator(int locatorIndex) const;
    void TweenCard(Engine::Sequence& sequence, const TarotCardPile& target, TarotShuffleCard& card, int& runningIndex,
                   float duration, float intervalDelay) const;
    Engine::Sequence Tween(TarotCardPile& target, const std::vector<TarotShuffleCard*>& cardsToTween, float duration,
                           float intervalDelay, TweenFlags flags);
    Engine::Sequence Tween(TarotCardPile& target, int count, float duration, float intervalDelay);

private:
    TarotPileSpec mSpec;
    std::vector<TarotShuffleCard*> mCards; // one per locator
    std::vector<TarotShuffleCard*> mOverflow;
};

} // namespace Talvorin
