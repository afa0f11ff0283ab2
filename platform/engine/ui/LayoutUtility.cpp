/*
 * Answers how large a rect wants to be along one axis, where axis 0 is the width. The size getters
 * share one walk over the object's components, which picks the enabled ones by role and asks each
 * for the wanted kind of value. Nothing is kept between calls, so an answer reflects what the
 * components report at that moment.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

#include <algorithm>

namespace Engine {

namespace {

enum class Kind { Min, Preferred, Flexible };

// Element values are gathered apart from the rest, because one set element value replaces the
// others even when it is smaller: a graphic preferring 80 beside an element set to 50 gives 50.
float Property(const RectTransform& rect, int axis, Kind kind) {
    float value = 0;
    bool overridden = false;
    float overrideValue = 0;
    for (const auto& c : rect.gameObject().components()) {
        Component* comp = c.get();
        std::uint16_t roles = UIRoles::Of(*comp);
        if (!(roles & (UIRoles::LayoutElement | UIRoles::LayoutGroup | UIRoles::Graphic)) || !comp->enabled())
            continue;
        if (roles & UIRoles::LayoutElement) {
            auto* element = static_cast<LayoutElement*>(comp);
            float v = kind == Kind::Min         ? element->Min(axis)
                      : kind == Kind::Preferred ? element->Preferred(axis)
                                                : element->Flexible(axis);
            // A negative value means the element leaves this size unset, while 0 counts as set and
            // can shrink the rect to nothing.
            if (v >= 0) {
                overrideValue = overridden ? std::max(overrideValue, v) : v;
                overridden = true;
            }
        } else if (roles & UIRoles::LayoutGroup) {
            auto* group = static_cast<LayoutGroup*>(comp);
            value = std::max(value, kind == Kind::Min         ? group->totalMin(axis)
                                    : kind == Kind::Preferred ? group->totalPreferred(axis)
                                                              : group->totalFlexible(axis));
        } else if (kind == Kind::Preferred) {
            // Graphics take part for the preferred size alone; they add nothing to the minimum or
            // flexible size.
            auto* graphic = static_cast<Graphic*>(comp);
            value = std::max(value, axis == 0 ? graphic->preferredWidth() : graphic->preferredHeight());
        }
    }
    return overridden ? overrideValue : value;
}

} // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& c : rect.gameObject().components())
        if (UIRoles::Of(*c) & UIRoles::LayoutElement) {
            auto* element = static_cast<const LayoutElement*>(c.get());
            return element->enabled() && element->ignoreLayout();
        }
    return false;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Property(rect, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A preferred size below the minimum is raised to it: min 50 and preferred 30 give 50.
    return std::max(Property(rect, axis, Kind::Min), Property(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, axis, Kind::Flexible);
}

} // namespace Engine
