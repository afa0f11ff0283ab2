/*
 * Tracks which cards lie in which slot of a pile and animates them as they fade or move to another
 * pile. Slots match the locators one to one, and cards that get no slot go to the overflow. A move
 * builds its tweens, takes the cards out of this pile, and adds them to the target in a callback
 * at the end, so in between neither pile lists them. The animations hold weak pointers, whereas
 * the lists hold bare ones, so a card has to leave its pile before it is freed.
 */
#include "dailies/TarotCardPile.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "dailies/TarotShuffleCard.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {

namespace {

// The end angle that turns the short way from `from`.
float ShortWay(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes +20, so the result is 370. The end
    // angle may therefore lie outside 0 to 360; a tween to plain 10 would spin almost a full turn
    // backwards.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return from + delta;
}

// A moved or faded card may be freed mid-animation: its field is read and written only while it lives.
template <class T>
T Alive(const std::weak_ptr<TarotShuffleCard>& weak, T fallback, T TarotShuffleCard::*field) {
    auto card = weak.lock();
    return card ? (*card).*field : fallback;
}

// A write to a card that is already gone is dropped.
template <class T>
void Set(const std::weak_ptr<TarotShuffleCard>& weak, T value, T TarotShuffleCard::*field) {
    if (auto card = weak.lock()) {
        (*card).*field = value;
    }
}

} // namespace

// mSpec is declared before mCards, so the spec has been moved in by the time its locators are
// counted. The slot list keeps this size for the pile's whole life.
TarotCardPile::TarotCardPile(TarotPileSpec spec) : mSpec(std::move(spec)), mCards(mSpec.locators.size(), nullptr) {}

int TarotCardPile::Count() const {
    return static_cast<int>(std::count_if(mCards.begin(), mCards.end(), [](auto* c) { return c != nullptr; }));
}

bool TarotCardPile::IsLocatorEmpty(int locatorIndex) const {
    // An index outside the pile counts as empty, so true does not promise a usable slot.
    return locatorIndex < 0 || locatorIndex >= Capacity() || mCards[static_cast<std::size_t>(locatorIndex)] == nullptr;
}

int TarotCardPile::GetEmptyLocator() const {
    for (int i = 0; i < Capacity(); ++i) {
        if (!mCards[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

int TarotCardPile::GetFilledLocator() const {
    for (int i = 0; i < Capacity(); ++i) {
        if (mCards[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

// A negative index asks for the first empty slot. A null card changes nothing and returns the
// index as given.
int TarotCardPile::AddCard(int locatorIndex, TarotShuffleCard* card, bool bSetPosition, bool bMakeRoom) {
    if (!card) {
        return locatorIndex;
    }
    int index = locatorIndex < 0 ? GetEmptyLocator() : locatorIndex;
    if (index >= Capacity() && Capacity() != 0) {
        // Indices past the end wrap around: with 3 locators, index 7 becomes slot 1.
        index %= Capacity();
    }
    if (index < 0 || index >= Capacity() || mCards[static_cast<std::size_t>(index)]) {
        // A full pile gives -1 here, which becomes 0, so the extra card shares the position of the
        // first locator.
        index = std::max(index, 0);
        // Making room moves the old occupant to the overflow and gives its slot to the new card.
        // Without locators there is no slot to free, and the card goes to the overflow.
        if (bMakeRoom && index < Capacity()) {
            mOverflow.push_back(mCards[static_cast<std::size_t>(index)]);
            mCards[static_cast<std::size_t>(index)] = card;
        } else {
            mOverflow.push_back(card);
        }
    } else {
        mCards[static_cast<std::size_t>(index)] = card;
    }
    if (bSetPosition) {
        SetCardToLocator(index, *card);
    }
    return index;
}

void TarotCardPile::SetCardToLocator(int locatorIndex, TarotShuffleCard& card) const {
    // A pile without locators has no place to put the card: it stays where it is.
    if (locatorIndex < 0 || locatorIndex >= Capacity()) {
        return;
    }
    const auto& at = mSpec.locators[static_cast<std::size_t>(locatorIndex)];
    // Locator positions are relative to the pile's origin: x 100 with originX 20 places the card
    // at 120.
    card.anchoredPosition = {at.x + mSpec.originX, at.y + mSpec.originY};
    card.size = {at.width, at.height};
    card.rotation = at.rotation;
}

// Adds to what the pile already holds; once the slots are full, the remaining cards stack in the
// overflow on locator 0.
void TarotCardPile::SetCards(const std::vector<TarotShuffleCard*>& cards) {
    for (auto* card : cards) {
        AddCard(-1, card, true, false);
    }
}

TarotShuffleCard* TarotCardPile::RemoveCard(int locatorIndex) {
    if (locatorIndex < 0 && !mOverflow.empty()) {
        auto* card = mOverflow.back();
        mOverflow.pop_back();
        return card;
    }
    // Unlike AddCard, an explicit index is not wrapped: one past the end returns null, as does an
    // empty slot.
    int index = locatorIndex < 0 ? GetFilledLocator() : locatorIndex;
    if (index < 0 || index >= Capacity()) {
        return nullptr;
    }
    return std::exchange(mCards[static_cast<std::size_t>(index)], nullptr);
}

// Returns the stored pointer if the card was here, or null if not. The slot stays as a gap, and
// the other cards keep their positions.
TarotShuffleCard* TarotCardPile::ClearCard(const TarotShuffleCard* card) {
    if (!card) {
        return nullptr;
    }
    if (auto it = std::find(mOverflow.begin(), mOverflow.end(), card); it != mOverflow.end()) {
        auto* found = *it;
        mOverflow.erase(it);
        return found;
    }
    if (auto it = std::find(mCards.begin(), mCards.end(), card); it != mCards.end()) {
        return std::exchange(*it, nullptr);
    }
    return nullptr;
}

// Only the references are dropped; the cards themselves are not freed.
void TarotCardPile::ClearCards() {
    std::fill(mCards.begin(), mCards.end(), nullptr);
    mOverflow.clear();
}

std::vector<TarotShuffleCard*> TarotCardPile::GetAllCards() const {
    auto all = GetPileVisibleCards();
    all.insert(all.end(), mOverflow.begin(), mOverflow.end());
    return all;
}

std::vector<TarotShuffleCard*> TarotCardPile::GetPileVisibleCards() const {
    std::vector<TarotShuffleCard*> visible;
    std::copy_if(mCards.begin(), mCards.end(), std::back_inserter(visible), [](auto* c) { return c != nullptr; });
    return visible;
}

TarotShuffleCard* TarotCardPile::GetTopCard() const {
    TarotShuffleCard* top = nullptr;
    for (auto* card : mCards) {
        // On equal drawOrder the card in the lower slot wins. Overflow cards are considered only
        // when all slots are empty, and then the oldest one is returned.
        if (card && (!top || card->drawOrder > top->drawOrder)) {
            top = card;
        }
    }
    if (top) {
        return top;
    }
    return mOverflow.empty() ? nullptr : mOverflow.front();
}

void TarotCardPile::SetCardVisuals(bool setOnlyVisible, bool bHideFront, bool bHideBack, bool bHideGlow,
                                   bool bHideButton) {
    auto set = [&](TarotShuffleCard& card) {
        card.HideBack(bHideBack);
        card.HideButton(bHideButton);
        card.HideFront(bHideFront);
        card.HideGlow(bHideGlow);
    };
    for (auto* card : GetPileVisibleCards()) {
        set(*card);
    }
    if (!setOnlyVisible) {
        for (auto* card : mOverflow) {
            set(*card);
        }
    }
}

// Fades only the cards in slots; the overflow keeps its alpha.
Engine::Sequence TarotCardPile::Fade(float from, float to, float duration, float intervalDelay, Engine::Ease ease) {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    int k = 0;
    for (auto* card : GetPileVisibleCards()) {
        // An earlier fade would keep writing the same alpha, so it is stopped before the new one
        // is set up.
        Engine::Tweens::Kill(card->AlphaKey());
        // Set at once, so a card waiting for its delayed start already shows the starting alpha.
        // With an interval of 0.1, the third card starts at 0.2.
        card->alpha = from;
        const std::weak_ptr<TarotShuffleCard> weak = card->weak_from_this();
        sequence.Insert(static_cast<float>(k) * intervalDelay,
                        Engine::Tweens::To([weak, from] { return Alive(weak, from, &TarotShuffleCard::alpha); },
                                           [weak](float a) { Set(weak, a, &TarotShuffleCard::alpha); }, to, duration)
                            .SetEase(ease)
                            .SetTarget(card->AlphaKey()));
        ++k;
    }
    return sequence;
}

int TarotCardPile::GetTweenLocator(int locatorIndex) const {
    int index = locatorIndex < 0 ? GetEmptyLocator() : locatorIndex;
    if (index >= Capacity() && Capacity() != 0) {
        index %= Capacity();
    }
    // A full pile yields locator 0, the same position AddCard uses for overflow. A pile without
    // locators also yields 0, so the caller still has to compare with Capacity().
    return std::max(index, 0);
}

// A running index of 0 or more picks that locator, wrapped, whether or not it is occupied, and is
// then advanced. A negative one picks the first empty slot and stays negative.
void TarotCardPile::TweenCard(Engine::Sequence& sequence, const TarotCardPile& target, TarotShuffleCard& card,
                              int& runningIndex, float duration, float intervalDelay) const {
    const int locator = target.GetTweenLocator(runningIndex);
    Engine::Tweens::Kill(card.RectKey());
    // A negative running index starts at time 0, so cards moved that way leave together whatever
    // the interval.
    const float at = static_cast<float>(std::max(runningIndex, 0)) * intervalDelay;
    if (locator < target.Capacity()) {
        const auto& to = target.mSpec.locators[static_cast<std::size_t>(locator)];
        const std::weak_ptr<TarotShuffleCard> weak = card.weak_from_this();
        const Engine::Vector2 position{to.x + target.mSpec.originX, to.y + target.mSpec.originY};
        const Engine::Vector2 size{to.width, to.height};
        const float rotation = ShortWay(card.rotation, to.rotation);
        sequence.Insert(at, Engine::Tweens::To<Engine::Vector2>(
                                [weak, position] { return Alive(weak, position, &TarotShuffleCard::anchoredPosition); },
                                [weak](Engine::Vector2 p) { Set(weak, p, &TarotShuffleCard::anchoredPosition); },
                                position, duration)
                                .SetTarget(card.RectKey()));
        sequence.Insert(at, Engine::Tweens::To<Engine::Vector2>(
                                [weak, size] { return Alive(weak, size, &TarotShuffleCard::size); },
                                [weak](Engine::Vector2 v) { Set(weak, v, &TarotShuffleCard::size); }, size, duration)
                                .SetTarget(card.RectKey()));
        sequence.Insert(
            at, Engine::Tweens::To([weak, rotation] { return Alive(weak, rotation, &TarotShuffleCard::rotation); },
                                   [weak](float r) { Set(weak, r, &TarotShuffleCard::rotation); }, rotation, duration)
                    .SetTarget(card.RectKey()));
    } else {
        // A pile without locators: the move only takes its time.
        sequence.InsertCallback(at + duration, [] {});
    }
    // Leaving -1 alone keeps the later cards of the same move on the first-empty-slot rule.
    if (runningIndex >= 0) {
        ++runningIndex;
    }
}

// The list must hold no null pointers, since each card is dereferenced. An empty list returns an
// empty sequence without a callback.
Engine::Sequence TarotCardPile::Tween(TarotCardPile& target, const std::vector<TarotShuffleCard*>& cardsToTween,
                                      float duration, float intervalDelay, TweenFlags flags) {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    if (cardsToTween.empty()) {
        return sequence;
    }
    int runningIndex = flags == TweenFlags::NegativeLocator ? -1 : 0;
    for (auto* card : cardsToTween) {
        TweenCard(sequence, target, *card, runningIndex, duration, intervalDelay);
    }
    // Done after the tweens are built: if target is this same pile, clearing earlier would change
    // which slot counts as empty.
    for (auto* card : cardsToTween) {
        ClearCard(card);
    }
    std::vector<std::weak_ptr<TarotShuffleCard>> moved;
    for (auto* card : cardsToTween) {
        moved.push_back(card->weak_from_this());
    }
    // The target pile outlives the move (piles belong to the stage for its whole life); a card
    // freed meanwhile is not dropped into it.
    sequence.AppendCallback([&target, moved = std::move(moved)] {
        for (const auto& weak : moved) {
            if (auto card = weak.lock()) {
                // The card takes the first slot empty at this moment, without being repositioned.
                // Into an empty pile, cards sent with running indices 0, 1, 2 land in slots 0, 1,
                // 2 and match their tweens.
                target.AddCard(-1, card.get(), false, false);
            }
        }
    });
    return sequence;
}

Engine::Sequence TarotCardPile::Tween(TarotCardPile& target, int count, float duration, float intervalDelay) {
    // A negative count means the whole pile, and a larger count than the pile holds is cut down to
    // its total.
    const int n = count < 0 ? Total() : std::min(count, Total());
    if (n == 0) {
        return Engine::Tweens::Sequence();
    }
    auto all = GetAllCards();
    // Slot cards come first, then the overflow from oldest to newest. With 1 slot card and 3 in
    // the overflow, a count of 2 takes the slot card and the oldest overflow card.
    all.resize(static_cast<std::size_t>(n));
    return Tween(target, all, duration, intervalDelay, TweenFlags::None);
}

} // namespace Talvorin
