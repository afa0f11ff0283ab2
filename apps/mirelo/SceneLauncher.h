#pragma once
// `--scene NAME [--slot N]`: once the main menu first shows, the scene NAME loads through the
// application manager. Story scenes learn what the slot means from the hook their layer sets.
#include <functional>
#include <optional>
#include <string>

namespace Talvorin {

class SceneLauncher {
public:
    struct Request {
        std::string scene;
        std::optional<int> slot;
    };
    // Runs just before the requested scene loads, with the request (the slot included).
    using SlotHook = std::function<void(const Request&)>;
    static void SetSlotHook(SlotHook hook);

    // Once the built-in scenes are registered, before the first frame: empty when the request
    // may go ahead, else why not. Debug scenes are built in and need `--debug`; any other
    // name may still come from a bundle, and is checked when the main menu shows.
    static std::string Check(const Request& request, bool debug);
    // Loads the scene when "mainmenu" first shows; a name the game does not know then is
    // logged and the main menu stays.
    static void Arm(Request request);
    static void Disarm();

    static constexpr const char* kDebugPrefix = "debug_";
};

} // namespace Talvorin
