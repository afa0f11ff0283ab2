/*
 * Switches the look of a single tab button: its highlight tint, its toggle graphic and its alert
 * mark. Parts that are not set are skipped.
 */
#include "ui/NavButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

void NavButton::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(alertSprite, highlight, toggle); }

// Replaces any toggle assigned earlier with the one on this object.
void NavButton::Awake() { toggle = GetComponent<Engine::Toggle>(); }

void NavButton::SetHighlighted(bool highlighted) {
    if (highlight)
        highlight->SetColor(highlighted ? Engine::Color(1.0f, 0.85f, 1.0f) : Engine::Color(0.75f, 0.7f, 0.85f));
    if (toggle && toggle->graphic)
        toggle->graphic->SetEnabled(!highlighted);
}

void NavButton::ToggleAlertSprite(bool isEnabled) {
    if (alertSprite)
        alertSprite->gameObject().SetActive(isEnabled);
}

// Without an alert sprite the answer is false.
bool NavButton::IsAlertShown() const { return alertSprite && alertSprite->gameObject().activeSelf(); }

} // namespace Talvorin
