#pragma once
// The debug tools of a --debug run: the registry before any registrar, the entries and the
// debug scenes, then (after the bootstrap) the hidden menu under the application manager, the
// persistent panel and the --debug-menu, --debug-set and --debug-press driver. A build
// without the debug tools (MIRELO_DEBUG_TOOLS off) has none of it.

#include "LaunchOptions.h"

#include <functional>

namespace Talvorin {

class AppSaveFileManager;
class SaveFileManager;

class DebugToolsWiring {
public:
    struct Managers {
        std::function<AppSaveFileManager*()> wallet;
        std::function<SaveFileManager*()> story;
    };
#if MIRELO_DEBUG_TOOLS
    // Before the wiring: the panel, so that it hears the whole start-up's log.
    static void Begin(const LaunchOptions& options);
    static void Install(Managers managers);
    static void Start(const LaunchOptions& options);
#else
    static void Begin(const LaunchOptions&) {}
    static void Install(Managers) {}
    static void Start(const LaunchOptions&) {}
#endif
};

} // namespace Talvorin
