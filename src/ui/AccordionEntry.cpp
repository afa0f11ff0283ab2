/*
 * Reports one accordion row's height: a spacer's own height alone, otherwise header plus body.
 */
#include "ui/AccordionEntry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"

namespace Talvorin {

float AccordionEntry::CalculateHeight() const {
    if (padding) {
        auto* rect = padding->gameObject().GetComponent<Engine::RectTransform>();
        return rect ? rect->sizeDelta().y : 0.0f;
    }
    // A missing part counts as 0, so a 40-high header without an item gives 40.
    float headerHeight = header ? header->GetHeight() : 0.0f;
    return headerHeight + (item ? item->GetPreferredHeight() : 0.0f);
}

} // namespace Talvorin
