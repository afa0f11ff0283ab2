#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Characters.h"

namespace Talvorin {

// What a play-through run asks of the bot.
struct PlayThroughBotOptions {
    Characters route = Characters::None; // None: the prologue
    // The option to pick at each choice group, one list per run; none: random picks.
    std::optional<std::vector<std::vector<std::int32_t>>> routes;
    std::optional<std::int32_t> sceneLength; // chapters per run; none: no limit
    bool reloadAtCheckpoint = false;
    // Command types switched off in every story scene the bot plays ("Say", "FadeToView").
    std::vector<std::string> disableCommandTypes;
};

} // namespace Talvorin
