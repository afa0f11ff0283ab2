#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Asks for the player's name and pronouns when either is missing; waits while the dialog is open.
class ShowNameDialog : public Command {
public:
    void OnEnter() override;
    std::string GetSummary() const override { return "Show Name Dialog"; }
};

} // namespace Tessel
