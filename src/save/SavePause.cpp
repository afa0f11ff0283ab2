/*
 * Exports the session before asking the save-data service, so the export runs even while that
 * service refuses requests.
 */
#include "save/SavePause.h"

#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"

namespace Talvorin {

void SavePause::OnApplicationPause(SessionSaveFileManager& session, AppSaveFileManager& app) {
    session.ExportToFile();
    if (SaveServices::SaveData()->CanProcessSaveRequest()) {
        app.ScheduleKeyNotification();
    }
}

} // namespace Talvorin
