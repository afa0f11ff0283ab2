#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Music and ambience volume over fadeDuration; waits when set.
class SetAudioVolume : public Command {
public:
    float volume = 1;
    float fadeDuration = 1;
    bool waitUntilFinished = true;

    void OnEnter() override;
};

} // namespace Tessel
