#include "narrative/commands/SetSpriteOrder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Tessel {

void SetSpriteOrder::OnEnter() {
    for (const auto& target : targetSprites) {
        if (!target)
            continue;
        if (auto* canvas = target->GetComponent<Engine::Canvas>())
            canvas->sortingOrder = orderInLayer;
    }
    Continue();
}

} // namespace Tessel
