#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Ends the player's swipe; the camera stays where it was left.
class StopSwipe : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
