/*
 * Pushes the text of the label on its object into the listed input fields, skipping empty entries;
 * without a label nothing changes.
 */
#include "extensions/SetInputFieldToMatch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace Jyr::Plugins {

void SetInputFieldToMatch::SetOthersToMatchThis() {
    auto* own = gameObject().GetComponent<Engine::TextLabel>();
    if (own == nullptr) {
        return;
    }
    for (auto& field : textsToSet) {
        if (field) {
            field->SetText(own->text());
        }
    }
}

} // namespace Jyr::Plugins
