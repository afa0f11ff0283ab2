#pragma once

#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Tessel {

// A command whose normal and fast forms are one operation: Run(fast) does it and says whether
// the command will continue by itself later (never in the fast form).
class FastFormCommand : public Command, public IExecuteFast {
public:
    void OnEnter() override {
        if (!Run(false))
            Continue();
    }
    void ExecuteFast() override { Run(true); }
    IExecuteFast* AsExecuteFast() override { return this; }

protected:
    virtual bool Run(bool fast) = 0;
};

} // namespace Tessel
