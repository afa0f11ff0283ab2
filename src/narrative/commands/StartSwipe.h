#pragma once

#include "narrative/Command.h"

namespace Tessel {

class View;

// Takes the main camera to view A, then lets the player swipe it between A and B; continues.
class StartSwipe : public Command {
public:
    View* viewA = nullptr;
    View* viewB = nullptr;
    float duration = 1;
    float speedMultiplier = 1;

    void OnEnter() override;
};

} // namespace Tessel
