#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// An author's note; skipped when its block runs.
class Comment : public Command {
public:
    std::string commenterName;
    std::string commentText;

    bool IsSkipped() const override { return true; }
};

} // namespace Tessel
