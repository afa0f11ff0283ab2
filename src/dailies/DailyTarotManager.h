#pragma once
// The seven-day tarot check-in: the day rule (a tarot day starts at 03:00 local wall clock),
// the host pick, the day's rewards and their grant, the day-7 reminder. Made once at start-up;
// the tarot screen hands it the content each time it opens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Characters.h"
#include "dailies/TarotDataManager.h"
#include "engine/core/RandomGenerator.h"
#include "runtime/TimeSpan.h"
#include "save/TarotFTUE.h"

namespace Talvorin {

class AppSaveFileManager;
class SessionSaveFileManager;

class DailyTarotManager {
public:
    static constexpr std::int32_t MaxDays = 7;
    static constexpr std::int32_t FirstDayIndex = 0;
    static constexpr std::int32_t LastDayIndex = MaxDays - 1;
    static constexpr double CheckIn_Refresh_Offset = 10800.0;
    static constexpr const char* kDayRewardId = "TarotCheckInReward";
    static constexpr const char* kDay7RewardId = "TarotCheckInDay7Reward";

    struct Day {
        std::int32_t index = 0;
        bool skipped = false;
        bool redeemed = true;
    };

    // A reward handed out by a check-in. `reward.id` is the analytics id; `grantId` keeps
    // the tuning entry's own id, which names the trinket of a trinket reward.
    struct CheckInReward {
        TarotReward reward;
        std::string grantId;
    };

    struct CheckInOutcome {
        bool isFTUE = false;
        std::int32_t dayToRedeem = -1;
        TarotCharacters host = TarotCharacters::None;
        std::vector<CharacterText> lines; // one or two
        std::vector<CheckInReward> rewards;
    };

    DailyTarotManager(AppSaveFileManager& appSave, SessionSaveFileManager& sessionSave);

    void InitializeManager(const TarotDataManager* content) { data = content; }
    const TarotDataManager* Content() const { return data; }
    SessionSaveFileManager& SessionSave() const { return mSessionSave; }
    AppSaveFileManager& AppSave() const { return mAppSave; }

    std::int32_t GetLastCheckInDayIndex() const;
    Runtime::TimeSpan GetDailyTarotTodayTimePassed() const;
    Runtime::TimeSpan TimeTilNextCheckIn() const;
    Day GetDay() const { return GetDayInternal(false); }
    bool IsTodayRedeemed() const { return GetDay().redeemed; }
    bool IsDayRedeemed(std::int32_t dayIndex) const;
    void SetDayAsRedeemed();

    // The content-bound operations need InitializeManager first.
    TarotCharacters GetCheckInCharacter(std::int32_t dayIndex);
    std::vector<CheckInReward> GetCheckInReward(TarotCharacters character, std::int32_t dayIndex, bool visualOnly);
    void GiveReward(const CheckInReward& reward);
    CharacterText GetCheckInText(TarotCharacters character, std::int32_t dayIndex);
    CharacterText GetReadingMenuWelcomeText(TarotCharacters character);
    // Runs the day's check-in: tutorial end, host, lines, grants with their events, day mark.
    CheckInOutcome CheckIn();

    bool IsFTUE_All_Completed() const;
    bool IsFTUE_Reading_Completed() const;
    void SetFTUE_State(TarotFTUE::FTUE_State state);

    void ScheduleNextDailyTarot() const;

    static TarotCharacters CharacterToTarotCharacter(Characters character);
    // The first index whose running sum exceeds a draw in [0, total); 0 when none does.
    static std::int32_t WeightedRoll(const std::vector<std::int32_t>& weights, Engine::RandomGenerator& random);
    // The tarot-day start (03:00 local wall clock) at or before now, in local ticks.
    static std::int64_t TodayStamp();

private:
    Day GetDayInternal(bool update) const;
    TarotCharacters PickHost(bool day7);

    AppSaveFileManager& mAppSave;
    SessionSaveFileManager& mSessionSave;
    const TarotDataManager* data = nullptr;
};

} // namespace Talvorin
