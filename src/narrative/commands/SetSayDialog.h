#pragma once

#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Tessel {

class SayDialog;

// Makes the dialog the active say dialog; continues.
class SetSayDialog : public Command, public IExecuteFast {
public:
    SayDialog* sayDialog = nullptr;

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
