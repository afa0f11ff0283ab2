#include "narrative/commands/SetSpriteOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Tessel {

void SetSpriteOrder::OnEnter() {
    for (const auto& target : targetSprites) {
        if (!target)
            continue;
        // A picture's own canvas is on the holder just above it; scene objects carry none.
        if (Engine::Transform* holder = target->transform().parent()) {
            if (auto* canvas = holder->gameObject().GetComponent<Engine::Canvas>())
                canvas->sortingOrder = orderInLayer;
        }
    }
    Continue();
}

} // namespace Tessel
