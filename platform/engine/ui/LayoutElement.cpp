/*
 * Requests a new layout when an element changes, provided its object has a RectTransform.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutElement::Changed() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

} // namespace Engine
