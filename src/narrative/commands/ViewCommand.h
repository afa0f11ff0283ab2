#pragma once

#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Tessel {

class View;

// Base of the commands that take the main camera to a view; their fast form places it there.
class ViewCommand : public Command, public IExecuteFast {
public:
    float duration = 1;
    View* targetView = nullptr;
    bool waitUntilFinished = true;

    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
    void OnStopExecuting() override;

protected:
    // Not waiting: on at once; waiting: on when the camera arrives.
    void ContinueUnlessWaiting();
    void Arrived();
};

} // namespace Tessel
