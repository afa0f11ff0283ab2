#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// Stores a boolean (as 1 or 0), integer, float or text variable in the player preferences
// under the save profile's key; an empty key or no variable stores nothing. Continues.
class SaveVariable : public Command {
public:
    std::string key;
    Variable* variable = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
