#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Hands a known scene to the application's scene loading and never continues; an unknown
// scene is refused with an error and the block goes on.
class LoadScene : public Command {
public:
    std::string _sceneName;

    void OnEnter() override;
};

} // namespace Tessel
