/*
 * Steps through a deck one card at a time and shows its picture, counter, orientation and reading.
 * Start takes a deck from the debug services if none was set, wires the buttons and draws the
 * first state. After that a press changes only cardIndex or showingReversed and then calls
 * CheckButtons, which redraws everything from those two fields. The deck size is read once, in
 * Start, so a deck replaced later needs numCards set as well.
 */
#include "debug/CardDeckTester.h"

#include "core/app/UITemplateKit.h"
#include "core/debug/DebugServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Talvorin {

namespace {

// Strips spaces only, not tabs or line breaks: "  a b " has its first letter at 2 and its last at
// 4, so 3 characters are kept. Text made of spaces alone gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void CardDeckTester::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(card, prevCard, nextCard, upright, reverse, debugText, stickyToggle, interpCardImage, interpTitle,
                  interpOrientation, interpReading);
}

void CardDeckTester::Start() {
    if (deck.empty())
        deck = DebugServices::TarotDeck()->Cards();
    if (card)
        card->SetSprite(nullptr);
    numCards = static_cast<int>(deck.size());
    const std::pair<Engine::Button*, void (CardDeckTester::*)()> wiring[] = {
        {prevCard.Get(), &CardDeckTester::PreviousCard},
        {nextCard.Get(), &CardDeckTester::NextCard},
        {upright.Get(), &CardDeckTester::Upright},
        {reverse.Get(), &CardDeckTester::Reverse}};
    // The member pointer is copied into the listener, because the loop's binding is gone by the
    // time a button is pressed.
    for (const auto& [button, press] : wiring)
        if (button)
            button->onClick.AddListener([this, call = press] { (this->*call)(); });
    if (stickyToggle)
        stickyToggle->SetIsOnWithoutNotify(false);
    CheckButtons();
}

// Both ends of the deck are closed off here: with 3 cards, index 0 disables the previous button
// and index 2 the next one, while an empty deck disables both. The orientation buttons are enabled
// in turn, so only the one that would change something can be pressed.
void CardDeckTester::CheckButtons() {
    if (prevCard)
        prevCard->SetInteractable(cardIndex > 0);
    if (nextCard)
        nextCard->SetInteractable(cardIndex < numCards - 1);
    if (upright)
        upright->SetInteractable(showingReversed);
    if (reverse)
        reverse->SetInteractable(!showingReversed);
    UpdateText();
    UpdateCard();
}

void CardDeckTester::NextCard() {
    // The upper bound is held at 0 or more, since an empty deck would otherwise give -1, and clamp
    // needs a low bound no greater than the high one.
    cardIndex = std::clamp(cardIndex + 1, 0, std::max(0, numCards - 1));
    if (!(stickyToggle && stickyToggle->isOn()))
        showingReversed = false;
    CheckButtons();
}

void CardDeckTester::PreviousCard() {
    cardIndex = std::clamp(cardIndex - 1, 0, std::max(0, numCards - 1));
    if (!(stickyToggle && stickyToggle->isOn()))
        showingReversed = false;
    CheckButtons();
}

void CardDeckTester::Upright() {
    showingReversed = false;
    CheckButtons();
}

void CardDeckTester::Reverse() {
    showingReversed = true;
    CheckButtons();
}

void CardDeckTester::UpdateText() {
    if (debugText)
        debugText->SetText(std::to_string(cardIndex + 1) + "/" + std::to_string(numCards));
}

std::string CardDeckTester::ShownReading(const std::string& reading, const std::string& current) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= reading.size()) {
        // A missing marker makes next the end of the text, so at then passes the size and the loop
        // ends. "A{wc}B" gives "A" at 0, jumps to 5, gives "B" and stops at 10. Empty pieces are
        // dropped, so "{wc}A" counts as one part.
        const std::size_t next = std::min(reading.find("{wc}", at), reading.size());
        if (next > at)
            parts.push_back(reading.substr(at, next - at));
        at = next + 4;
    }
    if (parts.size() == 2)
        return Trimmed(parts[0]) + "\n\n" + Trimmed(parts[1]);
    if (parts.size() == 1)
        return Trimmed(parts[0]);
    return current;
}

void CardDeckTester::UpdateCard() {
    // Checked before the deck is indexed. With no card the title, orientation and reading keep
    // their last text.
    const bool any = cardIndex >= 0 && cardIndex < numCards;
    // Without a card there is nothing to show, not a blank card.
    if (card)
        card->gameObject().SetActive(any);
    if (interpCardImage)
        interpCardImage->gameObject().SetActive(false);
    if (!any)
        return;
    const auto& shown = deck[static_cast<std::size_t>(cardIndex)];
    if (card) {
        card->SetSprite(UITemplateKit::LoadSprite(shown.sprite));
        // A reversed card is the same sprite turned half a circle, so no second picture is needed.
        card->transform().SetLocalRotation(Engine::Quaternion::Euler({0, 0, showingReversed ? 180.0f : 0.0f}));
    }
    if (interpTitle)
        interpTitle->SetText(shown.name);
    if (interpOrientation)
        interpOrientation->SetText(showingReversed ? "REVERSED" : "UPRIGHT");
    if (interpReading)
        interpReading->SetText(
            ShownReading(showingReversed ? shown.reversedReading : shown.uprightReading, interpReading->text()));
}

} // namespace Talvorin
