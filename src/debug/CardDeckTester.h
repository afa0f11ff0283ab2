#pragma once
// The tarot deck bench: browse the deck card by card, upright or reversed, with the card's
// name and reading as the interpretation panel shows them; sticky keeps the orientation when
// moving to another card.

#include "core/debug/ITarotDeckSource.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class TextLabel;
class Toggle;
} // namespace Engine

namespace Talvorin {

class CardDeckTester : public Engine::Cloneable<CardDeckTester> {
public:
    std::vector<ITarotDeckSource::Card> deck;
    Engine::Ref<Engine::Image> card;
    Engine::Ref<Engine::Button> prevCard, nextCard, upright, reverse;
    Engine::Ref<Engine::TextLabel> debugText;
    Engine::Ref<Engine::Toggle> stickyToggle;
    // The interpretation panel's parts.
    Engine::Ref<Engine::Image> interpCardImage;
    Engine::Ref<Engine::TextLabel> interpTitle, interpOrientation, interpReading;
    int cardIndex = 0;
    bool showingReversed = false;
    int numCards = 0;

    void Start() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void CheckButtons();
    void NextCard();
    void PreviousCard();
    void Upright();
    void Reverse();
    void UpdateText();
    void UpdateCard();
    // "{wc}" splits a reading in two: shown as two trimmed parts with a blank line between.
    // Any other number of parts than one or two leaves `current` as it was.
    static std::string ShownReading(const std::string& reading, const std::string& current);

    static void BuildScene();
};

} // namespace Talvorin
