#pragma once
// Bringing records of earlier versions up to date after the login load, and the prologue's
// paid-choice grant for players whose prologue progress belongs to older content.

#include <string_view>

#include "save/AppSaveFileData.h"
#include "save/StorySaveFile.h"

namespace Talvorin {
class AppSaveFileManager;
}

namespace Talvorin::Utils {

// Version 0..6 to 7; true when anything changed. `manager` owns the record being migrated
// (the login load passes the manager's own record). A newer record is left alone.
bool DoUpdateAppSaveDataVersion(AppSaveFileManager& manager, AppSaveFileData& appSaveData, StorySaveFile& slotSaveData);
// Version up to 2 to 3; reads the app record after its own step has run.
bool DoUpdateStorySaveDataVersion(const AppSaveFileManager& manager, StorySaveFile& slotSaveData);
bool IsPrologueSaveDataVersionOld(const AppSaveFileManager& manager);
bool PlayerCurrentlyInPrologue(const AppSaveFileManager& manager);
bool CheckPrologueUnlocks(AppSaveFileManager& manager, const StorySaveFile& slotSaveData);
void ConvertPlayerPrefDataToSaveFile(std::string_view saveProfile, AppSaveFileData& appSaveData,
                                     StorySaveFile& slotSaveData);

} // namespace Talvorin::Utils
