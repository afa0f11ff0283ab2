#include "SaveLayerManagers.h"

#include "core/ApplicationManager.h"

#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"

namespace Talvorin {

SaveLayerManagers::SaveLayerManagers() = default;
SaveLayerManagers::~SaveLayerManagers() = default;

void SaveLayerManagers::CreateSaveAndDailyManagers() {
    static const AppTuningData kNoTuning{};
    const auto* app = ApplicationManager::Instance();
    const AppTuningData& tuning = app && app->AppData() ? *app->AppData() : kNoTuning;
    mSaveManager = std::make_unique<SaveFileManager>();
    mAppSaveManager = std::make_unique<AppSaveFileManager>(tuning);
    mSessionSaveManager = std::make_unique<SessionSaveFileManager>();
    mSessionSaveManager->ImportFromFile();
    // The daily wheel and tarot managers come with the dailies.
}

void SaveLayerManagers::UpdateKeys() {
    if (mAppSaveManager)
        mAppSaveManager->UpdateKeys();
}

bool SaveLayerManagers::ExportSessionFile() { return mSessionSaveManager && mSessionSaveManager->ExportToFile(); }

bool SaveLayerManagers::CanProcessSaveRequest() {
    auto* saveData = SaveServices::SaveData();
    return saveData && saveData->CanProcessSaveRequest();
}

void SaveLayerManagers::ScheduleNotifications() {
    // Daily wheel, daily tarot and board game join here with their subsystems.
    if (mAppSaveManager)
        mAppSaveManager->ScheduleKeyNotification();
}

} // namespace Talvorin
