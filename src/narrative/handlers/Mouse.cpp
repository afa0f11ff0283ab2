#include "narrative/handlers/Mouse.h"

#include "engine/core/GameObject.h"
#include "narrative/Block.h"

namespace Tessel {

void Mouse::Update() {
    const Engine::GameObject* target = targetObject.Get();
    if (!target)
        return;
    const ObjectPointer::Frame f = mPointer.Step(*target);
    const bool held = f.held && !f.down;
    const bool fire = (down && f.down) || (drag && held) || (enter && f.entered) || (exit && f.exited) ||
                      (over && f.over) || (up && f.up) || (click && f.click);
    // The frame-long events would only warn while the block they started still runs.
    const bool everyFrame = (drag && held) || (over && f.over);
    if (fire && !(everyFrame && ParentBlock() && ParentBlock()->IsExecuting()))
        ExecuteBlock();
}

} // namespace Tessel
