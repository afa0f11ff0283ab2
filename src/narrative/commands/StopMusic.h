/*
 * Declares the command that stops the music and then continues.
 */
#pragma once

#include "narrative/Command.h"

namespace Tessel {

class StopMusic : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
