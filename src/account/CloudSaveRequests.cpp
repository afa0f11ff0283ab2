/*
 * Routes the save layer's upload requests to the static cloud save functions with the force flag
 * unchanged; readiness is simply whether that sync is initialized.
 */
#include "account/CloudSaveRequests.h"

#include "account/PlayFabSaveData.h"

namespace Talvorin {

bool CloudSaveRequests::CanProcessSaveRequest() const { return PlayFabSaveData::IsInitialized(); }
void CloudSaveRequests::RequestSaveAppData(bool force) { PlayFabSaveData::RequestSaveAppData(force); }
void CloudSaveRequests::RequestSaveStoryData(bool force) { PlayFabSaveData::RequestSaveStoryData(force); }
void CloudSaveRequests::RequestSaveAllData(bool force) { PlayFabSaveData::RequestSaveAllData(force); }

} // namespace Talvorin
