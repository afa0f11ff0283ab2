/*
 * Declares the command that stops the ambience and then continues.
 */
#pragma once

#include "narrative/Command.h"

namespace Tessel {

class StopAmbiance : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
