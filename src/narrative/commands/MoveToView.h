#pragma once

#include "narrative/commands/ViewCommand.h"

namespace Tessel {

// Pans the main camera to the view; waits when set.
class MoveToView : public ViewCommand {
public:
    void OnEnter() override;
};

} // namespace Tessel
