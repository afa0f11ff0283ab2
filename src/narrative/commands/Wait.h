#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Waits the duration in game seconds; 0 or less continues in the same frame.
class Wait : public Command {
public:
    float _duration = 1.0f;

    void OnEnter() override;
    void Tick(float deltaTime) override;

private:
    float mElapsed = 0;
};

} // namespace Tessel
