#pragma once

#include <cstdint>
#include <vector>

#include "save/TesselVariable.h"

namespace Talvorin {

// A story flowchart as the story save resumes it: its variables, the fast form of its
// replayable commands and its blocks, by item id.
class IResumableFlowchart {
public:
    virtual ~IResumableFlowchart() = default;
    virtual std::vector<TesselVariable> SaveVariables() const = 0;
    virtual void LoadVariable(const TesselVariable& variable) = 0;
    // The fast form of the first replayable command with that id; false when there is none.
    virtual bool ExecuteFast(std::int32_t commandId) = 0;
    // Runs the first block with that id from its start; false when there is none.
    virtual bool ExecuteBlockById(std::int32_t blockId) = 0;
};

} // namespace Talvorin
