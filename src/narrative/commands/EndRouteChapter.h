#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Ends the chapter (the chapter-end flow decides what follows); holds its block for good.
class EndRouteChapter : public Command {
public:
    void OnEnter() override;
    std::string GetSummary() const override { return "Chapter ends here"; }
};

} // namespace Tessel
