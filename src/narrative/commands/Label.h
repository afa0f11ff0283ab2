#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// A jump target; skipped when its block runs.
class Label : public Command {
public:
    std::string key;

    const std::string& Key() const { return key; }
    bool IsSkipped() const override { return true; }
};

} // namespace Tessel
