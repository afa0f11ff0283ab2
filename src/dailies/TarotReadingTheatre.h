#pragma once
// The card stage every tarot reading plays on: the named piles laid out by the content, the
// cards it creates and frees itself, the three screens' decorations and one particle background
// per character. Cards move between piles as sequences the callers complete.

#include <memory>
#include <string_view>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "dailies/TarotCardPile.h"
#include "dailies/TarotPileLayout.h"
#include "dailies/TarotShuffleCard.h"
#include "dailies/TarotSubView.h"

namespace Talvorin {

class TarotReadingTheatre {
public:
    struct ParticleBackground {
        TarotCharacters character = TarotCharacters::None;
        bool shown = false;
    };

    explicit TarotReadingTheatre(const TarotPileLayout& layout);

    void OpenTheatre();
    void CloseTheatre();
    void ResetAll();
    bool IsOpen() const { return open; }
    void SetDiamondAlpha(float x) { diamondAlpha = x; }
    float DiamondAlpha() const { return diamondAlpha; }

    void SetGroupActive(TarotSubView view, bool enable);
    bool IsGroupShown(TarotSubView view) const;
    void SetParticleBackground(TarotCharacters character);

    TarotShuffleCard* AllocateCard();
    // Only a card of this stage; it also leaves any pile still holding it.
    void FreeCard(TarotShuffleCard* card);
    void ResetAllButtons();
    const std::vector<std::shared_ptr<TarotShuffleCard>>& Cards() const { return global_card_list; }

    TarotCardPile* GetPile(std::string_view pileName);
    int GetLocatorCount(std::string_view pileName);
    void AddCards(std::string_view pileName, int count, bool useCountAsExact);
    void ClearPile(std::string_view pileName);
    Engine::Sequence SendCard(std::string_view sourcePile, std::string_view destPile, int count, float duration,
                              float intervalDelay);
    Engine::Sequence SendTheseCards(std::string_view sourcePile, std::string_view destPile,
                                    const std::vector<TarotShuffleCard*>& cards, float duration, float intervalDelay,
                                    TarotCardPile::TweenFlags flags);
    void SetPileVisual(std::string_view pileName, bool setOnlyVisible, bool bHideFront, bool bHideBack, bool bHideGlow,
                       bool bHideButton);

    std::vector<ParticleBackground> particleBackgrounds;

private:
    std::vector<TarotCardPile> piles;
    std::vector<std::shared_ptr<TarotShuffleCard>> global_card_list;
    bool open = false;
    bool interpretationShown = false;
    bool readingShown = false;
    bool shuffleShown = false;
    float diamondAlpha = 0.0f;
    int nextDrawOrder = 0;
};

} // namespace Talvorin
