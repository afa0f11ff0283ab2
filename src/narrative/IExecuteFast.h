#pragma once

namespace Tessel {

// A command that can re-apply its visible end state at once, without waiting and without
// moving its block on: what a resumed chapter replays to restore the stage.
class IExecuteFast {
public:
    virtual ~IExecuteFast() = default;
    virtual void ExecuteFast() = 0;
};

} // namespace Tessel
