/*
 * Turns the argument list into a LaunchOptions by way of one static table, whose entries carry a
 * name, a value placeholder, a help text and a function that checks and stores the value. Parse
 * looks each argument up there, hands the value to the entry's function and stops at the first
 * fault text that comes back. Rules that join several switches are checked after the loop, so the
 * order of switches on the command line does not matter to them. Usage and Help walk the same
 * table, so a new entry is parsed and printed without further work.
 */
#include "CommandLine.h"

#include "BotOptions.h"
#include "GameClock.h"

#include "account/AnsweredAccountDialogs.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace Talvorin {

namespace {

// Accepts the text if the whole of it is one number that fits T and is not negative. "12x" fails
// because the parse ends before the text does, and "" , " 5" and "+5" fail because from_chars
// takes no blank or plus sign. An int reads "-1" and fails on the sign test, while an unsigned
// type refuses the minus itself. `out` may have been written even when the result is false.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// One row of the table. The function writes straight into the options it is given, even on the way
// to a fault, which is harmless because Parse hands it a scratch copy.
struct Switch {
    const char* name;
    const char* value; // shown in the usage; null for a flag
    const char* help;
    // Takes the value (empty for a flag); returns the fault, or empty.
    std::function<std::string(std::string_view value, LaunchOptions& options)> apply;
    // Tested after the last argument, so --debug may come later than the switch that needs it.
    bool debugOnly = false;
    bool emptyAllowed = false; // an empty value is a value ("--story-picks ''": press nothing)
};

// Builds the fault for a value of the wrong form: "--slot" with "x" gives "--slot takes a whole
// number, not 'x'".
std::string NeedsText(std::string_view name, std::string_view value, const char* what) {
    return std::string(name) + " takes " + what + ", not '" + std::string(value) + "'";
}

// A flag sets its member; a text switch stores its value.
auto Flag(bool LaunchOptions::*member) {
    // The member pointer is captured by value, so the function can live in the static table after
    // Flag has returned. The empty string it returns means no fault.
    return [member](std::string_view, LaunchOptions& o) {
        o.*member = true;
        return std::string();
    };
}
auto Text(std::string LaunchOptions::*member) {
    // The view points into argv, so the text is copied. Any text is accepted here; Parse has
    // already turned an empty value away where the row does not allow it.
    return [member](std::string_view v, LaunchOptions& o) {
        o.*member = std::string(v);
        return std::string();
    };
}

// A generator seed, 0 to 4294967295.
auto Seed(const char* name, std::optional<std::uint32_t> LaunchOptions::*member) {
    // The optional keeps a given seed of 0 apart from no seed at all. 4294967296 is one too many
    // for 32 bits and becomes a fault instead of wrapping round to 0. The captured name is a bare
    // pointer, so it has to be a string literal or live as long as the table.
    return [name, member](std::string_view v, LaunchOptions& o) {
        std::uint32_t seed = 0;
        if (!ParseWhole(v, seed))
            return NeedsText(name, v, "a whole number from 0 to 4294967295");
        o.*member = seed;
        return std::string();
    };
}

// Built at the first call and unchanged from then on, so pointers to its rows stay valid; Parse
// collects such pointers. The row order is also the order in which Usage and Help print.
const std::vector<Switch>& Switches() {
    static const std::vector<Switch> switches = {
        {"--help", nullptr, "print these switches and exit", Flag(&LaunchOptions::help)},
        {"--headless", nullptr, "run without a window; every frame lasts exactly 1/60 s",
         Flag(&LaunchOptions::headless)},
        {"--frames", "N", "stop after N frames (with --screenshot: capture the frame after N)",
         [](std::string_view v, LaunchOptions& o) {
             // Parses straight into the options, so the member's own type sets the largest count
             // that passes.
             return ParseWhole(v, o.frames) ? std::string() : NeedsText("--frames", v, "a whole number of frames");
         }},
        {"--data", "DIR", "keep saves, settings and the backend's database in DIR", Text(&LaunchOptions::dataDir)},
        {"--screenshot", "FILE", "render offscreen, write that frame as a PNG to FILE and exit",
         Text(&LaunchOptions::screenshot)},
        {"--backend", "URL", "use the backend at URL instead of the embedded one", Text(&LaunchOptions::backendUrl)},
        {"--clock", "TIME",
         "start the wall clock at TIME, yyyy-MM-ddTHH:mm:ss (local, zone from TZ) or with a trailing Z (UTC)",
         [](std::string_view v, LaunchOptions& o) {
             // The result is stored before it is tested; an empty one becomes the fault, and Parse
             // then drops the whole scratch copy.
             o.clockUtcTicks = GameClock::ParseStart(v);
             return o.clockUtcTicks ? std::string() : NeedsText("--clock", v, "yyyy-MM-ddTHH:mm:ss or ...Z");
         }},
        {"--seed", "N", "seed the shared random generator with N (0 to 4294967295)",
         Seed("--seed", &LaunchOptions::seed)},
        {"--input", "FILE", "play the input script FILE from the first frame (docs/driving.md)",
         Text(&LaunchOptions::inputFile)},
#if MIRELO_DEBUG_TOOLS
        {"--debug", nullptr, "switch on the debug tools; log every analytics event to analytics-debug.jsonl",
         Flag(&LaunchOptions::debug)},
#endif
        {"--scene", "NAME", "load the scene NAME once the main menu shows (debug_ scenes need --debug)",
         Text(&LaunchOptions::scene)},
        {"--story-picks", "LIST",
         "at each showing of story choices press the option of the next index (\"2,0,1\", in the order added), "
         "then none; tap every line that waits",
         [](std::string_view v, LaunchOptions& o) {
             std::vector<int> picks;
             std::size_t at = 0;
             // Cuts at each comma, the end of the text standing in for the last one. "2,0,1" has
             // commas at 1 and 3: the pieces start at 0, 2 and 4, and after the last one `at` is
             // 6, past the size of 5, which ends the loop. An empty piece inside, as in "2,,1", is
             // a fault. An empty value never enters the loop and stores an empty list, which
             // differs from leaving the switch out.
             while (at < v.size()) {
                 const std::size_t comma = std::min(v.find(',', at), v.size());
                 int pick = 0;
                 if (!ParseWhole(v.substr(at, comma - at), pick) || pick < 0)
                     return NeedsText("--story-picks", v, "a comma list of option indices");
                 picks.push_back(pick);
                 at = comma + 1;
             }
             o.storyPicks = std::move(picks);
             return std::string();
         },
         true, true},
        {"--story-log", "FILE", "rewrite FILE with the story's text log at each new entry",
         Text(&LaunchOptions::storyLog), true},
        {"--sign-in", "PROVIDER=S",
         "sign in at the stand-in google, facebook or apple provider as S (S may be cancel or fail); "
         "without it a window asks, a headless run cancels",
         [](std::string_view v, LaunchOptions& o) {
             // Cuts at the first '=', so S may itself contain one. The test for a missing '=' must
             // come first, because npos + 1 wraps round to 0. "google=" is refused for its empty
             // S.
             const auto eq = v.find('=');
             const std::string_view provider = v.substr(0, eq);
             if (eq == std::string_view::npos || eq + 1 == v.size() ||
                 (provider != "google" && provider != "facebook" && provider != "apple"))
                 return NeedsText("--sign-in", v, "google=S, facebook=S or apple=S");
             // Keeps the whole "google=S" text and appends it, so the switch can be given once for
             // each provider.
             o.signIn.emplace_back(v);
             return std::string();
         }},
        {"--shared-ids", "DIR",
         "the folder where the maker's apps share device ids (default "
         "$XDG_DATA_HOME/talvorin/shared-ids)",
         Text(&LaunchOptions::sharedIdsDir)},
        {"--answer", "LIST",
         "answer the account dialogs as they open (\"guest,green\": picker facebook|google|apple|guest|cancel, "
         "toggle+X; conflict current|other|cancel; others green|green1|red), then let them wait",
         [](std::string_view v, LaunchOptions& o) {
             // Filled aside and moved in after Parse has accepted the list, so a refused list
             // leaves the answers untouched.
             std::vector<std::string> answers;
             if (!AnsweredAccountDialogs::Parse(std::string(v), answers))
                 return NeedsText("--answer", v, "a comma list of dialog answers");
             o.answers = std::move(answers);
             return std::string();
         }},
        {"--story-name", "NAME:PRONOUNS",
         "answer the story's name dialog with NAME and she, he or they (the name's safe form applies)",
         [](std::string_view v, LaunchOptions& o) {
             // The last colon splits, so the name may contain colons: "A:B:she" is the name "A:B"
             // with she. Without a colon the pronouns are empty and give None, which is refused
             // below; the later substr therefore has a real position to cut at.
             const std::size_t colon = v.rfind(':');
             const std::string_view pronouns = colon == std::string_view::npos ? "" : v.substr(colon + 1);
             const PronounSet set = pronouns == "she"    ? PronounSet::SheHer
                                    : pronouns == "he"   ? PronounSet::HeHim
                                    : pronouns == "they" ? PronounSet::TheyThem
                                                         : PronounSet::None;
             if (set == PronounSet::None || colon == 0)
                 return NeedsText("--story-name", v, "NAME:she, NAME:he or NAME:they");
             o.storyName = std::make_pair(std::string(v.substr(0, colon)), set);
             return std::string();
         },
         true},
        {"--story-dump", "FILE",
         "at exit write the story's state (blocks, line, stage, camera, sound, variables) "
         "as JSON to FILE",
         Text(&LaunchOptions::storyDump), true},
        {"--local-records", "DIR",
         "load and upload the app and story records as DIR/global.json and DIR/story.json, not the backend",
         Text(&LaunchOptions::localRecords), true},
        {"--slot", "N", "the save slot the --scene plays in",
         [](std::string_view v, LaunchOptions& o) {
             int slot = 0;
             if (!ParseWhole(v, slot))
                 return NeedsText("--slot", v, "a whole number");
             // Whether a scene was named as well is not known yet; Parse tests that after the last
             // argument.
             o.slot = slot;
             return std::string();
         }},
#if MIRELO_DEBUG_TOOLS
        {"--bot", "ROUTE",
         "play ROUTE (\"prologue\" or a character's lower-case name) from the first main menu by itself, "
         "then quit; exit 0 completed, 1 stalled",
         [](std::string_view v, LaunchOptions& o) {
             o.bot.route = std::string(v);
             return BotOptions::CheckRoute(v);
         },
         true},
        {"--bot-routes", "FILE", "the bot's picks: a JSON array of runs, each an array of option indices",
         [](std::string_view v, LaunchOptions& o) {
             // Reads the file now so that a bad one stops the launch with a usage fault. The runs
             // land in a local that is dropped; what the options keep is the path.
             PlayThroughBotOptions check;
             o.bot.routesFile = std::string(v);
             return BotOptions::ReadRoutes(o.bot.routesFile, check);
         },
         true},
        {"--bot-chapters", "N", "the bot plays N chapters per run (default: no limit)",
         [](std::string_view v, LaunchOptions& o) {
             int chapters = 0;
             // ParseWhole lets 0 through, so the lower limit of 1 needs its own test.
             if (!ParseWhole(v, chapters) || chapters < 1)
                 return NeedsText("--bot-chapters", v, "a whole number of chapters, 1 or more");
             o.bot.chapters = chapters;
             return std::string();
         },
         true},
        {"--bot-seed", "N", "seed the bot's random picks with N (default 1)",
         [](std::string_view v, LaunchOptions& o) {
             std::uint32_t seed = 0;
             if (!ParseWhole(v, seed))
                 return NeedsText("--bot-seed", v, "a whole number from 0 to 4294967295");
             o.bot.seed = seed;
             return std::string();
         },
         true},
        {"--bot-reload", nullptr, "the bot reloads the scene at every checkpoint",
         [](std::string_view, LaunchOptions& o) {
             o.bot.reload = true;
             return std::string();
         },
         true},
#endif
        {"--sdk", "NAME=VALUE", SdkSwitch::kHelp,
         [](std::string_view v, LaunchOptions& o) { return SdkSwitch::Apply(v, o.sdk); }},
        {"--dailies-seed", "N", "seed the dailies' own generators (check-in, wheel, draw, text pools) with N",
         Seed("--dailies-seed", &LaunchOptions::dailiesSeed)},
        // The board game.
        {"--boardgame-sim", "N", "play N games of the sample board inline and print each event's log line, then exit",
         [](std::string_view v, LaunchOptions& o) {
             int games = 0;
             if (!ParseWhole(v, games) || games < 1)
                 return NeedsText("--boardgame-sim", v, "a whole number of games from 1");
             o.boardGameSim = games;
             return std::string();
         }},
        {"--boardgame-seed", "N", "seed the board game's two random streams with N (0 to 4294967295)",
         [](std::string_view v, LaunchOptions& o) {
             std::uint32_t seed = 0;
             if (!ParseWhole(v, seed))
                 return NeedsText("--boardgame-seed", v, "a whole number from 0 to 4294967295");
             o.boardGameSeed = seed;
             return std::string();
         }},
        {"--boardgame-autoplay", nullptr,
         "from the main menu, tap through one board game (destinations drawn from the seed), print its end, quit",
         Flag(&LaunchOptions::boardGameAutoplay)},
#if MIRELO_DEBUG_TOOLS
        {"--debug-panel", "STATE", "the debug panel's first state: closed (default), full, partial or console",
         [](std::string_view v, LaunchOptions& o) {
             if (v != "closed" && v != "full" && v != "partial" && v != "console")
                 return NeedsText("--debug-panel", v, "closed, full, partial or console");
             o.debugPanel = std::string(v);
             return std::string();
         },
         true},
        {"--debug-menu", nullptr, "open the debug menu when the main menu first shows", Flag(&LaunchOptions::debugMenu),
         true},
        {"--debug-set", "LABEL=VALUE",
         "type VALUE into the debug menu row LABEL and end the edit (repeatable, with --debug-press in order)",
         [](std::string_view v, LaunchOptions& o) {
             // The first '=' splits, so a value may contain one but a label cannot: "A=b=c" puts
             // "b=c" into row A. "A=" is accepted and sets an empty text, while "=b" has no label
             // and is refused.
             const std::size_t equals = v.find('=');
             if (equals == std::string_view::npos || equals == 0)
                 return NeedsText("--debug-set", v, "LABEL=VALUE");
             o.debugActions.push_back({false, std::string(v.substr(0, equals)), std::string(v.substr(equals + 1))});
             return std::string();
         },
         true},
        {"--debug-press", "LABEL", "press the button of the debug menu row LABEL (repeatable)",
         [](std::string_view v, LaunchOptions& o) {
             // Goes into the same list as --debug-set, which is what keeps presses and edits in
             // command-line order.
             o.debugActions.push_back({true, std::string(v), {}});
             return std::string();
         },
         true},
#endif
    };
    return switches;
}

} // namespace

// Works on a scratch copy, so on failure `options` is left as the caller had it and `error` holds
// the first fault met. Index 0, the program's name, is skipped. For a repeated switch the later
// value replaces the earlier one, except where the row appends to a list: "--slot 1 --slot 2"
// leaves 2. --help does not cut the parse short, so a fault beside it is still reported.
bool CommandLine::Parse(int argc, const char* const* argv, LaunchOptions& options, std::string& error) {
    LaunchOptions parsed;
    std::vector<const Switch*> debugOnly;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const Switch* found = nullptr;
        for (const Switch& s : Switches())
            if (arg == s.name)
                found = &s;
        if (!found) {
            error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
        std::string_view value;
        if (found->value) {
            // The next argument is the value whatever it looks like: "--data --headless" names a
            // directory "--headless". An empty argument counts as missing unless the row allows
            // it.
            if (i + 1 >= argc || (std::string_view(argv[i + 1]).empty() && !found->emptyAllowed)) {
                error = std::string(arg) + " needs a value (" + found->value + ")";
                return false;
            }
            // Steps over the value, so that the loop does not look it up as a switch.
            value = argv[++i];
        }
        if (std::string fault = found->apply(value, parsed); !fault.empty()) {
            error = std::move(fault);
            return false;
        }
        if (found->debugOnly)
            debugOnly.push_back(found);
    }
    // Names the first such switch on the command line, not the first in the table.
    if (!parsed.debug && !debugOnly.empty()) {
        error = std::string(debugOnly.front()->name) + " needs --debug";
        return false;
    }
#if MIRELO_DEBUG_TOOLS
    // Needs the full set of bot switches, since --bot may follow its companions.
    if (std::string fault = parsed.bot.CheckComplete(); !fault.empty()) {
        error = std::move(fault);
        return false;
    }
#endif
    if (parsed.slot && parsed.scene.empty()) {
        error = "--slot needs --scene";
        return false;
    }
    // The one place where the caller's options change, reached when every check has passed.
    options = std::move(parsed);
    return true;
}

// Gives one line in table order: "usage: mirelo [--help] [--headless] [--frames N]" and so on.
std::string CommandLine::Usage() {
    std::string usage = "usage: mirelo";
    for (const Switch& s : Switches()) {
        usage += std::string(" [") + s.name;
        if (s.value)
            usage += std::string(" ") + s.value;
        usage += "]";
    }
    return usage;
}

std::string CommandLine::Help() {
    std::string help = Usage() + "\n";
    for (const Switch& s : Switches()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : std::string());
        // Pads the left column to 20 characters but leaves at least one blank before the help
        // text. "  --help" has 8 characters and grows to 20; "  --story-picks LIST" already has 20
        // and grows to 21, so its help starts one column further right.
        left.resize(std::max<std::size_t>(left.size() + 1, 20), ' ');
        help += left + s.help + "\n";
    }
    return help;
}

} // namespace Talvorin
