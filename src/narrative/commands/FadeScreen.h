#pragma once

#include "narrative/Command.h"

#include <string>

#include "engine/core/Color.h"

namespace Tessel {

// Fades the screen to the target opacity; waits when set.
class FadeScreen : public Command {
public:
    float duration = 1;
    float targetAlpha = 1;
    bool waitUntilFinished = true;
    Engine::Color fadeColor{0, 0, 0, 1};
    std::string fadeTexture; // content path; empty: a texture of the colour

    void OnEnter() override;
};

} // namespace Tessel
