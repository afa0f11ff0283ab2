#pragma once

#include "save/AppSaveFileManager.h"

namespace Talvorin::BoardGamePlays {

// None of today's board-game plays used: the remaining plays equal the daily number. A record
// never refilled yet has all of them still to come.
inline bool Untouched(AppSaveFileManager& appSave) {
    const auto& board = appSave.GetBoardGameSaveData();
    return board.mExtraPlayRefreshTimestamp == 0 || board.mNumPlaysRemain == appSave.Tuning().NumBoardGamePlays;
}

} // namespace Talvorin::BoardGamePlays
