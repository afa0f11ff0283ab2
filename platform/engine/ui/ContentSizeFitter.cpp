/*
 * Asks for a layout rebuild when a fit changes or the component is enabled, then sets the measured
 * size when SetLayout runs for an axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// `axis` indexes mFit directly, so it must be 0 (horizontal) or 1 (vertical).
void ContentSizeFitter::SetLayout(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt || mFit[axis] == FitMode::Unconstrained)
        return;
    float size = mFit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace Engine
