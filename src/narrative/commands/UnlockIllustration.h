#pragma once

#include <cstdint>

#include "core/app/Characters.h"
#include "narrative/Command.h"

namespace Tessel {

// Unlocks a gallery illustration (with its analytics event); continues.
class UnlockIllustration : public Command {
public:
    Talvorin::Characters character = Talvorin::Characters::None;
    std::int32_t index = 0;

    void OnEnter() override;
};

} // namespace Tessel
