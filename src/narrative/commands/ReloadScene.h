#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Loads the active scene again through the application's scene loading and never continues;
// when it cannot be loaded (logged) the block goes on.
class ReloadScene : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
