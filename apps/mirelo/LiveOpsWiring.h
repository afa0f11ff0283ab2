#pragma once

namespace Talvorin {

// Plugs the live side into the core's seams.
class LiveOpsWiring {
public:
    static void Install();
    // After the account's wiring: the login sequence with the live side's part in it.
    static void InstallLogin();
    static void ResetNewsCooldown();
    static void StartGetLobbiesInterval();
    static void StopGetLobbiesPeriodic();
    static bool IsActiveStreamExist();
    static bool IsStoryHomeSettingUp();
};

} // namespace Talvorin
