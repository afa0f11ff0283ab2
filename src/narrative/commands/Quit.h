#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Quits the application the way the game does (the session record written, the saves kept);
// never continues.
class Quit : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
