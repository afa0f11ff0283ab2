#pragma once

#include <string>
#include <vector>

#include "narrative/commands/PlaySound.h"

namespace Tessel {

// PlaySound with one clip picked at random from the list each time it runs.
class PlayRandomSound : public PlaySound {
public:
    std::vector<std::string> soundClips;

    void OnEnter() override;
};

} // namespace Tessel
