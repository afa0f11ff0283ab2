#pragma once
// The TooltipMan before the screen layer installs its own: no tutorial ever runs.
#include "core/seams/ITooltipMan.h"

namespace Talvorin {

class NullTooltipMan final : public ITooltipMan {
public:
    using ITooltipMan::CheckTooltip;
    bool CheckTooltip(FTUE, std::function<void(bool)> onDone, bool) override {
        if (onDone) {
            onDone(false);
        }
        return false;
    }
    bool AlreadySeen(FTUE) const override { return false; }
    void SetAsSeen(FTUE, bool) override {}
    void ForceTooltip(FTUE) override {}
};

} // namespace Talvorin
