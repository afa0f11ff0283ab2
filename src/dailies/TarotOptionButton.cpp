/*
 * Drives one button's labels, icons and enabled look, skipping whichever references are not set.
 * Setup picks between the price and the free-count display, and SetInteractable works apart from
 * it, so the two can be called in either order. Clicks go straight to the wrapped button's
 * onClick.
 */
#include "dailies/TarotOptionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void TarotOptionButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(button, buttonText, costText, costIcon, amountText, amountGroup, highlight, canvasGroup);
}

// value has two meanings: with hasCost true, 50 is shown as the price; with hasCost false, 2 is
// shown as the number held and the highlight is switched on.
void TarotOptionButton::Setup(const std::string& text, bool hasCost, int value) {
    if (buttonText) {
        buttonText->SetText(text);
    }
    if (costText) {
        costText->gameObject().SetActive(hasCost);
    }
    if (costIcon) {
        costIcon->SetActive(hasCost);
    }
    if (amountGroup) {
        amountGroup->SetActive(!hasCost);
    }
    if (hasCost && costText) {
        costText->SetText(std::to_string(value));
    }
    if (!hasCost && amountText) {
        amountText->SetText(std::to_string(value));
    }
    if (highlight) {
        highlight->SetActive(!hasCost);
    }
}

void TarotOptionButton::AddListener(std::function<void()> action) {
    if (button) {
        button->onClick.AddListener(std::move(action));
    }
}

void TarotOptionButton::RemoveAllListeners() {
    if (button) {
        button->onClick.RemoveAllListeners();
    }
}

void TarotOptionButton::SetInteractable(bool on) {
    if (canvasGroup) {
        canvasGroup->interactable = on;
    }
    if (button) {
        button->SetInteractable(on);
    }
    // Only the name and the price are dimmed; the amount text keeps its color.
    const Engine::Color color = on ? Engine::Color::White() : disabledTextColor;
    if (buttonText) {
        buttonText->SetColor(color);
    }
    if (costText) {
        costText->SetColor(color);
    }
}

bool TarotOptionButton::Interactable() const { return button && button->interactable(); }

} // namespace Talvorin
