#pragma once

#include <cstdint>

#include "narrative/Command.h"

namespace Tessel {

// Waits that many frames; 0 continues at once.
class WaitFrames : public Command {
public:
    std::int32_t frameCount = 1;

    void OnEnter() override;
    void Tick(float deltaTime) override;

private:
    std::int32_t mFrames = 0;
};

} // namespace Tessel
