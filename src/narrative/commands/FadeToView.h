#pragma once

#include "narrative/commands/ViewCommand.h"

namespace Tessel {

// A screen fade through black to the view; waits when set.
class FadeToView : public ViewCommand {
public:
    bool fadeOut = true;

    void OnEnter() override;
};

} // namespace Tessel
