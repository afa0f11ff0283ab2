#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Deletes the player preference SaveVariable writes under the same key; continues.
class DeleteSaveKey : public Command {
public:
    std::string key;

    void OnEnter() override;
};

} // namespace Tessel
