#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Fades the screen to the target opacity; waits when set.
class FadeScreen : public Command {
public:
    float duration = 1;
    float targetAlpha = 1;
    bool waitUntilFinished = true;

    void OnEnter() override;
};

} // namespace Tessel
