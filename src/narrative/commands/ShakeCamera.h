#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Shakes the main camera by up to `amount` for `duration`, dying out; waits when set.
class ShakeCamera : public Command {
public:
    float duration = 0.5f;
    float amountX = 1;
    float amountY = 1;
    bool waitUntilFinished = false;

    void OnEnter() override;
};

} // namespace Tessel
