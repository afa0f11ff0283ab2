/*
 * Connects the card's button to the shared button-click call and, on waking, passes the card's
 * location to the consent check; a missing button or an unset check is skipped.
 */
#include "narrative/TitleCard.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "narrative/StoryServices.h"
#include "ui/UIHost.h"

namespace Talvorin {

void TitleCard::Awake() {
    if (titleCardBtn)
        titleCardBtn->onClick.AddListener([] { UIHost::PlayButtonClick(); });
    if (const auto& check = Tessel::StoryServices::Get().checkTrackingConsent)
        check(kConsentLocation);
}

void TitleCard::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(titleCardBtn); }

} // namespace Talvorin
