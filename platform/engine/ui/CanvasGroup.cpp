/*
 * Finds the group values in force for an object by climbing from it to the root and combining each
 * enabled group on the way, nearest first.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// Stops when `visit` returns false or after a group that ignores its parents; that group's own
// values still count. An object without groups leaves the caller's starting value untouched.
template <class F>
void ForGroups(const GameObject& object, F visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled())
                continue;
            if (!visit(*group) || group->ignoreParentGroups)
                return;
        }
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        allowed = allowed && g.interactable;
        // Returning the flag ends the climb at the first group that forbids interaction.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        allowed = allowed && g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

} // namespace Engine
