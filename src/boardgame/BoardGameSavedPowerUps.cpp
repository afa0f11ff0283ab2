/*
 * Reads go straight to the app save record. A change goes to the record first, then to the
 * session's count, and last asks for a save.
 */
#include "boardgame/BoardGameSavedPowerUps.h"

#include "boardgame/QVSessionData.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

std::int32_t BoardGameSavedPowerUps::GetPowerUp(BoardGamePowerUpType type) const {
    return mManager.GetBoardGameSaveData().GetPowerUp(type);
}

void BoardGameSavedPowerUps::AddPowerUp(BoardGamePowerUpType type, std::int32_t amount) {
    mManager.GetBoardGameSaveData().AddPowerUp(type, amount);
    mSession.PowerupUsed(type, amount);
    SaveServices::RequestSaveAppData(false);
}

} // namespace Talvorin
