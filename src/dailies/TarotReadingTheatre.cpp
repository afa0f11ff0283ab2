/*
 * Owns the cards of a reading and moves them between named piles. The shared pointers in
 * global_card_list keep the cards alive while piles and callers work with raw pointers, so a card
 * has to leave through FreeCard, which also takes it out of the piles. The piles are built once in
 * the constructor, and calls that name a pile look it up through GetPile. The send methods return
 * a sequence, which is empty when a pile is missing.
 */
#include "dailies/TarotReadingTheatre.h"

#include <algorithm>
#include <string>

#include "foundation/Logger.h"

namespace Talvorin {

TarotReadingTheatre::TarotReadingTheatre(const TarotPileLayout& layout) {
    // piles does not change size after construction, so the pointers GetPile returns stay valid as
    // long as the stage does.
    piles.reserve(layout.piles.size());
    for (const auto& spec : layout.piles) {
        piles.emplace_back(spec);
    }
}

void TarotReadingTheatre::OpenTheatre() { open = true; }

void TarotReadingTheatre::CloseTheatre() {
    ResetAll();
    open = false;
}

void TarotReadingTheatre::ResetAll() {
    interpretationShown = readingShown = shuffleShown = false;
    for (auto& pile : piles) {
        pile.ClearCards();
    }
    // Freeing from the back takes the last element each time, so erasing shifts nothing.
    // nextDrawOrder is not set back, so its numbers keep rising.
    while (!global_card_list.empty()) {
        FreeCard(global_card_list.back().get());
    }
    for (auto& background : particleBackgrounds) {
        background.shown = false;
    }
}

void TarotReadingTheatre::SetGroupActive(TarotSubView view, bool enable) {
    // Clearing all three first keeps at most one group shown; enable set to false, or a view
    // without a group, hides them all.
    interpretationShown = readingShown = shuffleShown = false;
    switch (view) {
    case TarotSubView::Interpretation: interpretationShown = enable; break;
    case TarotSubView::Shuffle: shuffleShown = enable; break;
    case TarotSubView::Reading: readingShown = enable; break;
    default: break;
    }
}

bool TarotReadingTheatre::IsGroupShown(TarotSubView view) const {
    switch (view) {
    case TarotSubView::Interpretation: return interpretationShown;
    case TarotSubView::Shuffle: return shuffleShown;
    case TarotSubView::Reading: return readingShown;
    default: return false;
    }
}

void TarotReadingTheatre::SetParticleBackground(TarotCharacters character) {
    auto it = std::find_if(particleBackgrounds.begin(), particleBackgrounds.end(),
                           [character](const ParticleBackground& b) { return b.character == character; });
    if (it != particleBackgrounds.end()) {
        it->shown = true;
    }
}

TarotShuffleCard* TarotReadingTheatre::AllocateCard() {
    auto card = std::make_shared<TarotShuffleCard>();
    card->HideAll();
    // Each new card gets a higher number than the cards made before it. The raw pointer returned
    // below is valid until FreeCard or ResetAll.
    card->drawOrder = nextDrawOrder++;
    global_card_list.push_back(card);
    return card.get();
}

void TarotReadingTheatre::FreeCard(TarotShuffleCard* card) {
    auto it = std::find_if(global_card_list.begin(), global_card_list.end(),
                           [card](const auto& held) { return held.get() == card; });
    if (!card || it == global_card_list.end()) {
        return;
    }
    // Piles hold raw pointers, so they must let go of the card before its owner does below.
    for (auto& pile : piles) {
        pile.ClearCard(card);
    }
    auto held = std::move(*it);
    global_card_list.erase(it);
    held->RemoveAllListeners();
    // The last owner goes here: the card's destructor stops its animations.
}

void TarotReadingTheatre::ResetAllButtons() {
    for (const auto& card : global_card_list) {
        card->RemoveAllListeners();
        card->HideButton(true);
    }
}

TarotCardPile* TarotReadingTheatre::GetPile(std::string_view pileName) {
    for (auto& pile : piles) {
        if (pile.Name() == pileName) {
            return &pile;
        }
    }
    Logger::LogWarning("Tarot Card Pile not found with name: " + std::string(pileName));
    return nullptr;
}

int TarotReadingTheatre::GetLocatorCount(std::string_view pileName) {
    auto* pile = GetPile(pileName);
    return pile ? pile->Capacity() : 0;
}

void TarotReadingTheatre::AddCards(std::string_view pileName, int count, bool useCountAsExact) {
    auto* pile = GetPile(pileName);
    if (!pile) {
        return;
    }
    // Turns the wanted total into a difference: with 5 cards and a count of 3 it becomes -2 and
    // two are freed; with a count of 7 it becomes 2 and two are added.
    if (useCountAsExact) {
        count -= pile->Total();
    }
    for (; count < 0; ++count) {
        FreeCard(pile->RemoveCard(-1));
    }
    for (; count > 0; --count) {
        pile->AddCard(-1, AllocateCard(), true, false);
    }
}

void TarotReadingTheatre::ClearPile(std::string_view pileName) {
    auto* pile = GetPile(pileName);
    if (!pile) {
        return;
    }
    for (auto* card : pile->GetAllCards()) {
        // Emptying the pile alone would leave its cards in global_card_list, still owned and never
        // freed until a reset.
        FreeCard(card);
    }
    pile->ClearCards();
}

Engine::Sequence TarotReadingTheatre::SendCard(std::string_view sourcePile, std::string_view destPile, int count,
                                               float duration, float intervalDelay) {
    auto* source = GetPile(sourcePile);
    auto* target = GetPile(destPile);
    // Both names are looked up before this test, so each missing pile gets its own warning.
    // Callers have to be ready for an empty sequence.
    if (!source || !target) {
        return {};
    }
    return source->Tween(*target, count, duration, intervalDelay);
}

Engine::Sequence TarotReadingTheatre::SendTheseCards(std::string_view sourcePile, std::string_view destPile,
                                                     const std::vector<TarotShuffleCard*>& cards, float duration,
                                                     float intervalDelay, TarotCardPile::TweenFlags flags) {
    auto* source = GetPile(sourcePile);
    auto* target = GetPile(destPile);
    if (!source || !target) {
        return {};
    }
    return source->Tween(*target, cards, duration, intervalDelay, flags);
}

void TarotReadingTheatre::SetPileVisual(std::string_view pileName, bool setOnlyVisible, bool bHideFront, bool bHideBack,
                                        bool bHideGlow, bool bHideButton) {
    if (auto* pile = GetPile(pileName)) {
        pile->SetCardVisuals(setOnlyVisible, bHideFront, bHideBack, bHideGlow, bHideButton);
    }
}

} // namespace Talvorin
