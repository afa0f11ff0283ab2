#pragma once

#include <string_view>

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// Reads an input axis ("Horizontal" or "Vertical", smoothed or raw) into a float variable;
// continues.
class GetAxis : public Command {
public:
    std::string_view axisName;
    bool axisRaw = false;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
