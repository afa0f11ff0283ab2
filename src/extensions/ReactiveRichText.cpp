/*
 * Reads and writes the text of the label on its own object, and raises the change event after a
 * write that differs.
 */
#include "extensions/ReactiveRichText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace Jyr::Plugins {

const std::string& ReactiveRichText::text() const {
    // Static, so the reference returned when there is no label stays valid after the call.
    static const std::string kEmpty;
    auto* label = gameObject().GetComponent<Engine::TextLabel>();
    return label != nullptr ? label->text() : kEmpty;
}

void ReactiveRichText::SetText(const std::string& text) {
    auto* label = gameObject().GetComponent<Engine::TextLabel>();
    if (label == nullptr || label->text() == text) {
        return;
    }
    label->SetText(text);
    onTextChanged.Invoke(label->text());
}

} // namespace Jyr::Plugins
