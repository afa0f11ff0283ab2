#pragma once
// One row of an accordion: a header and its body, or a plain spacer when `padding` is set.

#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

#include <cstdint>
#include <functional>

namespace Engine {
class LayoutElement;
}

namespace Talvorin {

class AccordionItem;
class AccordionItemHeader;

struct AccordionEntry {
    Engine::Ref<AccordionItemHeader> header;
    Engine::Ref<AccordionItem> item;
    bool isOpen = false;
    Engine::Ref<Engine::LayoutElement> padding;
    float defaultHeaderHeight = 0.0f;
    float defaultItemHeight = 0.0f;
    std::function<void(bool)> onToggle;
    // The accordion's listener on the header toggle, so set-up never adds it twice.
    Engine::UIEvent<bool>::Token toggleListener{};

    float CalculateHeight() const;
};

} // namespace Talvorin
