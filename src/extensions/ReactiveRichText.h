#pragma once

#include <string>

#include "engine/core/Component.h"
#include "extensions/SerializableEvents.h"

namespace Jyr::Plugins {

// The rich-text label on its object, announcing every change of its text.
class ReactiveRichText : public Engine::Cloneable<ReactiveRichText> {
public:
    const std::string& text() const;
    // A text equal to the current one does nothing.
    void SetText(const std::string& text);

    StringEvent onTextChanged;
};

} // namespace Jyr::Plugins
