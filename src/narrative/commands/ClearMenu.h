#pragma once

#include "narrative/Command.h"

namespace Tessel {

class MenuDialog;

// Clears its choice dialog (the active one when none is named); continues.
class ClearMenu : public Command {
public:
    MenuDialog* menuDialog = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
