#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Music and ambience pitch over fadeDuration; waits when set.
class SetAudioPitch : public Command {
public:
    float pitch = 1;
    float fadeDuration = 1;
    bool waitUntilFinished = true;

    void OnEnter() override;
};

} // namespace Tessel
