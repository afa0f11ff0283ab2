#pragma once

#include <cstdint>

#include "save/AppSaveFileManager.h"

namespace Talvorin::BoardGamePlays {

// None of today's board-game plays used: the remaining plays equal the daily number. A record
// that holds no count yet has all of them left. PENDING(board): the board game's own record.
inline bool Untouched(AppSaveFileManager& appSave) {
    const auto& state = appSave.GetBoardGameSaveData().State();
    const auto it = state.find("mNumPlaysRemain");
    return it == state.end() || !it->is_number_integer() ||
           it->get<std::int64_t>() == appSave.Tuning().NumBoardGamePlays;
}

} // namespace Talvorin::BoardGamePlays
