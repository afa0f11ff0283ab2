#pragma once

#include "narrative/Command.h"

namespace Tessel {

class MenuDialog;

// Makes the dialog the active choice dialog; continues.
class SetMenuDialog : public Command {
public:
    MenuDialog* menuDialog = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
