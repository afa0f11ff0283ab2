#pragma once
// The save layer's managers as the application manager owns them.
#include "core/seams/IAppManagers.h"

#include <memory>

namespace Talvorin {

class AppSaveFileManager;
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

    SaveFileManager* SaveFileMan() const { return mSaveManager.get(); }
    AppSaveFileManager* AppSaveFileMan() const { return mAppSaveManager.get(); }
    SessionSaveFileManager* SessionFileMan() const { return mSessionSaveManager.get(); }

private:
    std::unique_ptr<SaveFileManager> mSaveManager;
    std::unique_ptr<AppSaveFileManager> mAppSaveManager;
    std::unique_ptr<SessionSaveFileManager> mSessionSaveManager;
};

} // namespace Talvorin
