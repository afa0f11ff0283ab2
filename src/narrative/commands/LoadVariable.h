#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// Reads back what SaveVariable stored under the same key. A key never stored, an empty key
// or no variable leave the variable as it is. Continues.
class LoadVariable : public Command {
public:
    std::string key;
    Variable* variable = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
