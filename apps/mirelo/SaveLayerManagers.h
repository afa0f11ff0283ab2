#pragma once
// The save layer's managers as the application manager owns them.
#include "core/seams/IAppManagers.h"

#include <functional>
#include <memory>

namespace Talvorin {

class AppSaveFileManager;
class DailiesWiring;
class SaveFileManager;
class SessionSaveFileManager;

class SaveLayerManagers final : public IAppManagers {
public:
    SaveLayerManagers();
    ~SaveLayerManagers() override;

    void CreateSaveAndDailyManagers() override;
    // Makes the application's sound manager (kept across scenes) and applies the settings.
    void SetupSound() override;
    void UpdateKeys() override;
    bool ExportSessionFile() override;
    bool CanProcessSaveRequest() override;
    void ScheduleNotifications() override;

    // Runs each time the save and daily managers are made (records from outside load there).
    void SetCreatedHook(std::function<void()> hook) { mCreated = std::move(hook); }

    SaveFileManager* SaveFileMan() const { return mSaveManager.get(); }
    AppSaveFileManager* AppSaveFileMan() const { return mAppSaveManager.get(); }
    SessionSaveFileManager* SessionFileMan() const { return mSessionSaveManager.get(); }
    // The login's cloud load calls its CheckForNewContent once both records load.
    DailiesWiring* Dailies() const { return mDailies.get(); }

private:
    std::unique_ptr<SaveFileManager> mSaveManager;
    std::unique_ptr<AppSaveFileManager> mAppSaveManager;
    std::unique_ptr<SessionSaveFileManager> mSessionSaveManager;
    std::unique_ptr<DailiesWiring> mDailies; // after the managers it keeps references to
    std::function<void()> mCreated;
};

} // namespace Talvorin
