/*
 * Tops up the board game's plays at most once per daily refill moment and schedules the reminder
 * for the next one. Refill and NextRefillDelay work purely on their arguments, while the two
 * functions taking an AppSaveFileManager supply the record, tuning and local clock. All times must
 * be on the same local clock, because they are subtracted from the stored stamp.
 */
#include "save/BoardGameDailyPlays.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "save/AppSaveFileManager.h"
#include "save/BoardGameSaveData.h"
#include "save/SaveServices.h"

namespace Talvorin {

bool BoardGameDailyPlays::Refill(BoardGameSaveData& data, Runtime::TimeSpan refreshMoment, std::int32_t numPlays) {
    // Missed days do not add up: one refill, however long the player was away.
    if (refreshMoment.Ticks() - data.mExtraPlayRefreshTimestamp < Runtime::TimeSpan::TicksPerDay) {
        return false;
    }
    // Never takes plays away: with numPlays at 3, a stock of 1 becomes 3 and a stock of 5 stays 5.
    data.mNumPlaysRemain = std::max(data.mNumPlaysRemain, numPlays);
    // Stores the refill moment rather than the time of the visit, so a late visit does not push
    // the next refill back.
    data.mExtraPlayRefreshTimestamp = refreshMoment.Ticks();
    return true;
}

std::optional<Runtime::TimeSpan>
BoardGameDailyPlays::NextRefillDelay(const BoardGameSaveData& data, Runtime::TimeSpan localNow, std::int32_t numPlays) {
    if (data.mNumPlaysRemain >= numPlays) {
        return std::nullopt;
    }
    // With the last refill stamped at midnight and the clock at 20:00, this gives four hours.
    return Runtime::TimeSpan::FromTicks(data.mExtraPlayRefreshTimestamp + Runtime::TimeSpan::TicksPerDay -
                                        localNow.Ticks());
}

void BoardGameDailyPlays::UpdateBoardGameExtraPlays(AppSaveFileManager& manager) {
    const auto& tuning = manager.Tuning();
    const auto moment = AppSaveFileManager::GetLocalTodayTimeStampAdjusted(tuning.extraPlayRefreshOffset);
    // The upload is requested only after a real refill, so repeated calls on the same day cost
    // nothing.
    if (Refill(manager.GetBoardGameSaveData(), moment, tuning.NumBoardGamePlays)) {
        SaveServices::RequestSaveAppData(false);
    }
}

void BoardGameDailyPlays::ScheduleNextDailyAmorvane(AppSaveFileManager& manager) {
    auto delay = NextRefillDelay(manager.GetBoardGameSaveData(), AppSaveFileManager::GetLocalTimeStamp(),
                                 manager.Tuning().NumBoardGamePlays);
    // A refill already due needs no reminder; it happens on the next visit.
    if (!delay || delay->Ticks() <= 0) {
        return;
    }
    auto text = [](const char* key) {
        auto* loc = LocalizationManager::Instance();
        // Without a localization instance the key itself becomes the text, so the reminder still
        // goes out.
        return loc ? loc->GetText(key) : std::string(key);
    };
    SaveServices::NotificationManager()->SendNotification(
        *delay, text("boardgame.notificationtitle"), text("boardgame.tickermsg"), text("boardgame.notificationmsg"));
}

} // namespace Talvorin
