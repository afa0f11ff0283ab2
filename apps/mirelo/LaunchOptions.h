#pragma once
// What the command line asked of a run of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BotOptions.h"
#include "SdkSwitch.h"

namespace Talvorin {

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    int frames = -1; // until quit
    std::string dataDir;
    std::string screenshot;
    std::string backendUrl;                    // empty: the embedded backend
    std::optional<std::int64_t> clockUtcTicks; // none: the system clock
    std::optional<std::uint32_t> seed;         // none: the shared generator's own seed
    std::string inputFile;
    bool debug = false;
    std::string scene;
    std::optional<int> slot;
    std::optional<std::vector<int>> storyPicks; // none: the player taps and picks
    std::string storyLog;
    BotOptions bot; // the play-through bot's switches
    SdkOptions sdk;
    // The board game.
    std::optional<int> boardGameSim;            // games to play inline, then exit
    std::optional<std::uint32_t> boardGameSeed; // none: the streams' own seeds
};

} // namespace Talvorin
