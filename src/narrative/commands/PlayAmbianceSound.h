/*
 * Settings for an ambiance sound, which by default loops at volume 1.
 */
#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

class PlayAmbianceSound : public Command {
public:
    std::string soundClip;
    float volume = 1;
    bool loop = true;

    void OnEnter() override;
};

} // namespace Tessel
