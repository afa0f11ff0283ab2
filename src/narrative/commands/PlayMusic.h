#pragma once

#include <string>

#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Tessel {

// Starts the music (fading the old one out first when fadeDuration is set); continues.
class PlayMusic : public Command, public IExecuteFast {
public:
    std::string musicClip;
    float atTime = 0;
    bool loop = true;
    float fadeDuration = 1;

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
