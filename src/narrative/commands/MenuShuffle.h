#pragma once

#include <cstdint>

#include "narrative/Command.h"

namespace Tessel {

// Shuffles the choice buttons; Once keeps the first seed drawn, so the order repeats.
class MenuShuffle : public Command {
public:
    enum class Mode { Every = 0, Once = 1 };
    Mode shuffleMode = Mode::Once;
    std::int32_t seed = -1;

    void OnEnter() override;
    void OnReset() override { mSeed = seed; }

private:
    std::int32_t mSeed = -2; // -2: not started
};

} // namespace Tessel
