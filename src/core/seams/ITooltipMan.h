#pragma once
// What the application manager's TooltipMan offers the screens: run a first-run tutorial
// sequence once. The screen layer installs the real one (ApplicationManager::SetTooltipMan).
#include "core/seams/FTUE.h"

#include <functional>

namespace Talvorin {

class ITooltipMan {
public:
    virtual ~ITooltipMan() = default;
    // True when a run started (or waits for the one under way). `onDone` gets true when a run
    // finished, false when none took place.
    virtual bool CheckTooltip(FTUE ftueToCheck, std::function<void(bool)> onDone, bool force) = 0;
    bool CheckTooltip(FTUE ftueToCheck, std::function<void(bool)> onDone) {
        return CheckTooltip(ftueToCheck, std::move(onDone), false);
    }
    virtual bool AlreadySeen(FTUE id) const = 0;
    virtual void SetAsSeen(FTUE id, bool seen) = 0;
    // The debug entry: clears the flag and runs the sequence even if the legacy rule skips it.
    virtual void ForceTooltip(FTUE id) = 0;
};

} // namespace Talvorin
