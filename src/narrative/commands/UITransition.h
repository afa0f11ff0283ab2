#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Leaves the tale for the main menu and continues.
class UITransition : public Command {
public:
    void OnEnter() override;
    std::string GetSummary() const override { return "UI Transition to main menu"; }
};

} // namespace Tessel
