#pragma once
// The play-through bot's switches (--bot and its companions): their parsing and the start of
// the run.

#include <optional>
#include <string>
#include <string_view>

#include "debug/PlayThroughBotOptions.h"

namespace Talvorin {

struct BotOptions {
    std::string route; // "prologue" or a character's lower-case name; empty: no bot
    std::string routesFile;
    std::optional<int> chapters;
    std::optional<std::uint32_t> seed;
    bool reload = false;

    // The fault of --bot's value, or empty.
    static std::string CheckRoute(std::string_view value);
    // Reads --bot-routes: an array of arrays of non-negative integers. The fault, or empty.
    static std::string ReadRoutes(const std::string& file, PlayThroughBotOptions& into);
    // The companions without --bot, or empty.
    std::string CheckComplete() const;
    // Seeds the shared generator and launches the bot; false with the fault in `error`.
    bool Start(std::string& error) const;
};

} // namespace Talvorin
