#pragma once
// What the command line asked of a run of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if MIRELO_DEBUG_TOOLS
#include "BotOptions.h"
#endif
#include "SdkSwitch.h"
#include "save/PronounSet.h"

namespace Talvorin {

// One --debug-set or --debug-press, in the order given.
struct DebugMenuAction {
    bool press = false; // else: type `value` into the row's input field
    std::string label;
    std::string value;
};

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
#if MIRELO_DEBUG_TOOLS
    BotOptions bot; // the play-through bot's switches
#endif
    std::optional<std::pair<std::string, PronounSet>> storyName; // answers the name dialog
    std::string storyDump;                                       // JSON of the story's state at exit
    std::string localRecords;                                    // the records' folder instead of the backend
    SdkOptions sdk;
    std::optional<std::uint32_t> dailiesSeed; // none: the dailies' generators seed themselves
    // Accounts: who signs in at each stand-in provider ("google=alice"), the shared-id store,
    // and the answers the account dialogs take as they open.
    std::vector<std::string> signIn;
    std::string sharedIdsDir;
    std::optional<std::vector<std::string>> answers;
    // The board game.
    std::optional<int> boardGameSim;            // games to play inline, then exit
    std::optional<std::uint32_t> boardGameSeed; // none: the streams' own seeds
    bool boardGameAutoplay = false;             // tap through one game from the main menu
    // Debug tools (with --debug): the panel's first state, the menu opened on the main menu,
    // entries edited or pressed through the menu.
    std::string debugPanel = "closed";
    bool debugMenu = false;
    std::vector<DebugMenuAction> debugActions;
};

} // namespace Talvorin
