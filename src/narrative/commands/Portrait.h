#pragma once

#include <string>
#include <vector>

#include "narrative/PortraitOptions.h"
#include "narrative/commands/FastFormCommand.h"

namespace Tessel {

class Stage;

// One portrait operation on a stage (its own, else the scene's first); waits when set. The
// fast form applies the end state at once, for a resumed chapter.
class Portrait : public FastFormCommand {
public:
    Stage* stage = nullptr;
    std::vector<std::string> portraits; // names of the character's portraits, layers joined
    std::string fromPosition;
    std::string toPosition;
    // Character, display, offset, facing, timings and flags; positions and layers come from
    // the names above when the command runs.
    PortraitOptions settings;

protected:
    // False when there is nothing to do (no stage, display None).
    bool Run(bool fast) override;
};

} // namespace Tessel
