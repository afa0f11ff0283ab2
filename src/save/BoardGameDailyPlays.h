#pragma once
// The board game's daily plays: the refill at local midnight plus the tuning's offset, and the
// notification of the next one. The refill also runs after the records are loaded at login,
// which is why it lives with the record rather than with the board game's screens.

#include <cstdint>
#include <optional>

#include "runtime/TimeSpan.h"

namespace Talvorin {

class AppSaveFileManager;
class BoardGameSaveData;

class BoardGameDailyPlays {
public:
    // `refreshMoment`: the current refill moment on the local clock since 1970. True when the
    // plays were refilled (the caller requests the upload).
    static bool Refill(BoardGameSaveData& data, Runtime::TimeSpan refreshMoment, std::int32_t numPlays);
    // The wait until the next refill, when plays are missing; it may be zero or negative.
    static std::optional<Runtime::TimeSpan> NextRefillDelay(const BoardGameSaveData& data, Runtime::TimeSpan localNow,
                                                            std::int32_t numPlays);

    // On the app record with its tuning and clock: the refill with its upload request.
    static void UpdateBoardGameExtraPlays(AppSaveFileManager& manager);
    static void ScheduleNextDailyAmorvane(AppSaveFileManager& manager);
};

} // namespace Talvorin
