/*
 * Pushes the text of the label on its object into the other listed labels, passing over empty
 * entries.
 */
#include "extensions/SetTextToMatch.h"

#include "engine/core/GameObject.h"

namespace Jyr::Plugins {

void SetTextToMatch::SetOthersToMatchThis() {
    auto* own = gameObject().GetComponent<Engine::TextLabel>();
    if (own == nullptr) {
        return;
    }
    for (auto& label : textsToSet) {
        if (label) {
            label->SetText(own->text());
        }
    }
}

} // namespace Jyr::Plugins
