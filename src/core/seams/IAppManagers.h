#pragma once
// The save, daily and sound managers the application manager owns. They live in the layers
// above the core; the game installs them before the bootstrap runs (AppServices).
namespace Talvorin {

class IAppManagers {
public:
    virtual ~IAppManagers() = default;
    // In this order: story save, app save, session save (its file read at once), daily
    // wheel, daily tarot (which keeps the app save manager made before it).
    virtual void CreateSaveAndDailyManagers() = 0;
    // Applies the stored sound, music and ambience switches.
    virtual void SetupSound() = 0;
    // One key-regeneration step (the "@keyupdater" object's callback).
    virtual void UpdateKeys() = 0;
    virtual bool ExportSessionFile() = 0;
    // True once the first cloud load of this login has succeeded.
    virtual bool CanProcessSaveRequest() = 0;
    // Daily wheel, daily tarot, keys full, daily board game, in this order.
    virtual void ScheduleNotifications() = 0;
};

} // namespace Talvorin
