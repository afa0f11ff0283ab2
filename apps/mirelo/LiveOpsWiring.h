#pragma once

namespace Talvorin {

// Plugs the live side into the core's seams.
class LiveOpsWiring {
public:
    static void Install();
    static void ResetNewsCooldown();
    static void StartGetLobbiesInterval();
    static void StopGetLobbiesPeriodic();
    static bool IsActiveStreamExist();
};

} // namespace Talvorin
