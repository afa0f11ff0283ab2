#pragma once
// The debug tools' own entries of the debug registry, registered once in a --debug run in
// this order: wallet and story values, preferences, the key countdown, the forced tutorials,
// the preference listing, the wheel, the payer segment, the login popup, the benches and
// demos, the play-through bot, then the registrars of the other subsystems.

#include <functional>

namespace Talvorin {

class AppSaveFileManager;
class DebugManager;
class SaveFileManager;

class DebugEntries {
public:
    struct Managers {
        std::function<AppSaveFileManager*()> wallet;
        std::function<SaveFileManager*()> story;
    };
    static void RegisterAll(DebugManager& registry, Managers managers);
};

} // namespace Talvorin
