#pragma once

#include <cstdint>

#include "save/AppSaveFileManager.h"

namespace Talvorin::BoardGamePlays {

// None of today's board-game plays used: the remaining plays equal the daily number.
inline bool Untouched(AppSaveFileManager& appSave) {
    return appSave.GetBoardGameSaveData().mNumPlaysRemain == appSave.Tuning().NumBoardGamePlays;
}

} // namespace Talvorin::BoardGamePlays
