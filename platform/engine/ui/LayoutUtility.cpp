#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

enum class Kind { Min, Preferred, Flexible };

float Property(const RectTransform& rect, int axis, Kind kind) {
    float value = 0;
    bool overridden = false;
    float overrideValue = 0;
    for (const auto& c : rect.gameObject().components()) {
        Component* comp = c.get();
        if (!comp->enabled())
            continue;
        if (auto* element = dynamic_cast<LayoutElement*>(comp)) {
            float v = kind == Kind::Min ? element->Min(axis) : kind == Kind::Preferred ? element->Preferred(axis) : element->Flexible(axis);
            if (v >= 0) {
                overrideValue = overridden ? std::max(overrideValue, v) : v;
                overridden = true;
            }
        } else if (auto* group = dynamic_cast<LayoutGroup*>(comp)) {
            value = std::max(value, kind == Kind::Min         ? group->totalMin(axis)
                                    : kind == Kind::Preferred ? group->totalPreferred(axis)
                                                              : group->totalFlexible(axis));
        } else if (auto* graphic = dynamic_cast<Graphic*>(comp)) {
            if (kind == Kind::Preferred)
                value = std::max(value, axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight());
        }
    }
    return overridden ? overrideValue : value;
}

} // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* element = rect.gameObject().GetComponent<LayoutElement>();
    return element && element->enabled() && element->ignoreLayout();
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Property(rect, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return std::max(Property(rect, axis, Kind::Min), Property(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) { return Property(rect, axis, Kind::Flexible); }

} // namespace Engine
