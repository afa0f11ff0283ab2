#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// One shot on the sound-effect source; with waitUntilFinished it waits the clip's length.
class PlaySound : public Command {
public:
    std::string soundClip;
    float volume = 1;
    bool waitUntilFinished = false;

    void OnEnter() override;
    void Tick(float deltaTime) override;

private:
    float mLeft = 0;
};

} // namespace Tessel
