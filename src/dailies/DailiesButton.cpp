/*
 * Ties a hub button to the UI button on its own object: Awake subscribes Click and OnDestroy
 * unsubscribes it, while the highlight is simply the active state of the dot's object.
 */
#include "dailies/DailiesButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "ui/UIHost.h"

namespace Talvorin {

void DailiesButton::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(alertSprite, mButton); }

void DailiesButton::Awake() {
    mButton = GetComponent<Engine::Button>();
    if (mButton) {
        // The listener captures this, so it must be removed before the component goes away.
        mToken = mButton->onClick.AddListener([this] { Click(); });
        mSubscribed = true;
    }
}

void DailiesButton::OnDestroy() {
    if (mSubscribed && mButton) {
        mButton->onClick.RemoveListener(mToken);
    }
    mSubscribed = false;
}

void DailiesButton::Click() {
    UIHost::PlayButtonClick();
    // Runs before the event, so a listener that turns the dot back on has the last word.
    SetHighlight(false);
    onClick.Invoke(true);
}

void DailiesButton::SetHighlight(bool isOn) {
    if (alertSprite) {
        alertSprite->gameObject().SetActive(isOn);
    }
}

bool DailiesButton::IsHighlighted() const { return alertSprite && alertSprite->gameObject().activeSelf(); }

} // namespace Talvorin
