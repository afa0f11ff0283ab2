#pragma once
// Alpha, interactability and raycast blocking for a whole subtree. Nested groups
// multiply their alpha and combine their flags unless a group ignores its parents.

#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Effective values for an object, over every enabled group above it.
    static float GroupAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

} // namespace Engine
