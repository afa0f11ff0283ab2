#pragma once

#include "narrative/commands/ViewCommand.h"

#include <string>

#include "engine/core/Color.h"

namespace Tessel {

// A screen fade through black to the view; waits when set.
class FadeToView : public ViewCommand {
public:
    bool fadeOut = true;
    Engine::Color fadeColor{0, 0, 0, 1};
    std::string fadeTexture; // content path; empty: a texture of the colour

    void OnEnter() override;
};

} // namespace Tessel
