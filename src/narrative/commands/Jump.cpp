/*
 * Moves execution to a label in the parent block; an empty or unknown label just falls through to
 * the next command.
 */
#include "narrative/commands/Jump.h"

#include "engine/core/Log.h"
#include "narrative/Block.h"

namespace Tessel {

void Jump::OnEnter() {
    if (_targetLabel.empty()) {
        Continue();
        return;
    }
    const std::int32_t index = ParentBlock()->GetLabelIndex(_targetLabel);
    if (index < 0) {
        Engine::Debug::LogWarning("Label not found: " + _targetLabel);
        Continue();
        return;
    }
    // A label at index 4 resumes at 5, the command after it.
    Continue(index + 1);
}

} // namespace Tessel
