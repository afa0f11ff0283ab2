#include "narrative/handlers/UpdateTick.h"

#include "narrative/Block.h"

namespace Tessel {

void UpdateTick::Tick() {
    // Started again while it runs, a block would only warn that it is already running.
    if (ParentBlock() && !ParentBlock()->IsExecuting())
        ExecuteBlock();
}

void UpdateTick::Update() {
    if (update)
        Tick();
}

void UpdateTick::FixedUpdate() {
    if (fixedUpdate)
        Tick();
}

void UpdateTick::LateUpdate() {
    if (lateUpdate)
        Tick();
}

} // namespace Tessel
