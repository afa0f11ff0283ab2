/*
 * Works out which of the seven check-in days is due from the saved day marks and the time since
 * the last check-in, then grants that day's rewards. CheckIn drives the sequence: GetDay, a host,
 * the lines, GetCheckInReward, GiveReward for each reward, and SetDayAsRedeemed last. The day
 * queries leave the saved marks alone; SetDayAsRedeemed is the step that resets and writes them.
 * InitializeManager has to supply the content before a host, reward or text can be looked up.
 */
#include "dailies/DailyTarotManager.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "dailies/DailiesRandom.h"
#include "dailies/DailiesText.h"
#include "dailies/DailyTarotEvent.h"
#include "dailies/RewardUtils.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"

namespace Talvorin {

namespace {

constexpr std::int64_t kDayTicks = Runtime::TimeSpan::TicksPerDay;

} // namespace

DailyTarotManager::DailyTarotManager(AppSaveFileManager& appSave, SessionSaveFileManager& sessionSave)
    : mAppSave(appSave), mSessionSave(sessionSave) {}

// Check-ins are stamped with the start of the tarot day, not the moment itself, so comparing two
// stamps counts day boundaries: a check-in at 23:00 and one at 04:00 the next morning are a day
// apart.
std::int64_t DailyTarotManager::TodayStamp() {
    return AppSaveFileManager::GetLocalTodayTimeStampAdjusted(CheckIn_Refresh_Offset).Ticks();
}

std::int32_t DailyTarotManager::GetLastCheckInDayIndex() const {
    const auto& tarot = mAppSave.GetDailyTarotData();
    for (std::int32_t i = LastDayIndex; i >= FirstDayIndex; --i) {
        if (tarot.IsCheckInComplete(static_cast<std::size_t>(i))) {
            return i;
        }
    }
    return -1;
}

Runtime::TimeSpan DailyTarotManager::GetDailyTarotTodayTimePassed() const {
    return Runtime::TimeSpan::FromTicks(TodayStamp() - mAppSave.GetDailyTarotData().mLastCheckInTimestamp);
}

// Counts to the end of the tarot day that was checked in: with a Monday 03:00 stamp and a clock at
// Monday 20:00 it gives 7 hours. The result is zero or negative once the next day has begun.
Runtime::TimeSpan DailyTarotManager::TimeTilNextCheckIn() const {
    return Runtime::TimeSpan::FromTicks(mAppSave.GetDailyTarotData().mLastCheckInTimestamp + kDayTicks -
                                        AppSaveFileManager::GetLocalTimeStamp().Ticks());
}

// With index 2 as the last mark, 0 days passed gives index 2 redeemed, 1 day gives index 3 open,
// and 2 days gives index 0 open and skipped. After index 6, 1 day starts a new week at index 0
// without a skip. A negative difference, from a clock set back, also counts as redeemed. Only
// update clears the saved marks, which a const method can do because mAppSave is a reference.
DailyTarotManager::Day DailyTarotManager::GetDayInternal(bool update) const {
    Day day;
    const std::int32_t last = GetLastCheckInDayIndex();
    const std::int64_t passed = GetDailyTarotTodayTimePassed().Ticks();
    if (passed < kDayTicks) {
        day.index = last;
        return day;
    }
    day.redeemed = false;
    if (passed < 2 * kDayTicks) {
        day.index = last + 1;
        if (day.index > LastDayIndex) {
            day.index = FirstDayIndex;
            if (update) {
                mAppSave.GetDailyTarotData().ResetCheckIn();
            }
        }
        return day;
    }
    day.index = FirstDayIndex;
    day.skipped = true;
    if (update) {
        mAppSave.GetDailyTarotData().ResetCheckIn();
    }
    return day;
}

// Index -1 stands for no check-in and would become a huge value in the cast to size_t, so it is
// refused first.
bool DailyTarotManager::IsDayRedeemed(std::int32_t dayIndex) const {
    return dayIndex >= 0 && mAppSave.GetDailyTarotData().IsCheckInComplete(static_cast<std::size_t>(dayIndex));
}

// Asks with update true so that a finished or broken week is cleared before the new mark is set;
// otherwise GetLastCheckInDayIndex would still find the old highest day.
void DailyTarotManager::SetDayAsRedeemed() {
    const Day day = GetDayInternal(true);
    if (day.index < FirstDayIndex) {
        return; // nothing checked in yet and today counts as redeemed: a clock far in the past
    }
    mAppSave.GetDailyTarotData().SetCheckInComplete(static_cast<std::size_t>(day.index), TodayStamp());
}

// Weights 3, 0, 2 give a total of 5: draws 0 to 2 pick index 0, draws 3 and 4 pick index 2, and
// the zero weight is never picked. Negative weights count as zero, and the 64-bit sums keep large
// weights from overflowing. With a total of zero nothing is drawn.
std::int32_t DailyTarotManager::WeightedRoll(const std::vector<std::int32_t>& weights,
                                             Engine::RandomGenerator& random) {
    std::int64_t total = 0;
    for (auto w : weights) {
        total += std::max(w, 0);
    }
    const std::int64_t r =
        total > 0 ? static_cast<std::int64_t>(random.NextUInt() % static_cast<std::uint64_t>(total)) : 0;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += std::max(weights[i], 0);
        if (running > r) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

TarotCharacters DailyTarotManager::PickHost(bool day7) {
    std::vector<const TarotCharacterData*> candidates;
    std::vector<std::int32_t> weights;
    for (const auto& c : data->characters) {
        const std::int32_t weight = day7 ? c.freeRewardDropWeight : c.checkInWeight;
        const auto& pool = day7 ? c.checkInDay7_Pool : c.checkInDays1_6Pool;
        // A host needs a line as well as a weight, because GetCheckInText later draws from this
        // same pool. The two vectors grow together, so the rolled index fits both.
        if (weight > 0 && pool.Size() > 0) {
            candidates.push_back(&c);
            weights.push_back(weight);
        }
    }
    if (candidates.empty()) {
        Logger::LogError("PickCheckInCharacter() - no character can host the check-in");
        return TarotCharacters::None;
    }
    return candidates[static_cast<std::size_t>(WeightedRoll(weights, DailiesRandom::Instance().CheckIn()))]->character;
}

TarotCharacters DailyTarotManager::GetCheckInCharacter(std::int32_t dayIndex) {
    return PickHost(dayIndex == LastDayIndex);
}

std::vector<DailyTarotManager::CheckInReward>
DailyTarotManager::GetCheckInReward(TarotCharacters character, std::int32_t dayIndex, bool visualOnly) {
    std::vector<CheckInReward> rewards;
    // The entry's id is copied to grantId before reward.id is overwritten with the analytics id,
    // as GiveReward needs it to name a trinket.
    auto hosted = [&](const TarotReward& entry, const char* analyticsId) {
        CheckInReward r{entry, entry.id};
        r.reward.character = character;
        r.reward.id = analyticsId;
        return r;
    };
    if (dayIndex < LastDayIndex) {
        if (const auto* entry = data->GetDayRewardForDay(static_cast<std::size_t>(std::max(dayIndex, 0)), visualOnly)) {
            rewards.push_back(hosted(*entry, kDayRewardId));
        }
        return rewards;
    }
    const auto* day7 = data->GetDay7RewardForCharacter(character, visualOnly);
    if (!day7) {
        return rewards;
    }
    TarotReward reading;
    reading.id = kDay7RewardId;
    reading.type = RewardType::Reading;
    reading.character = character;
    reading.amount = 1;
    // Weights 3 and 1 give the three-card reading on draws 0 to 2 and the host's specialty on draw
    // 3. A visualOnly call rolls here too.
    const std::int32_t roll =
        WeightedRoll({day7->threeCardWeight, day7->specialtyWeight}, DailiesRandom::Instance().CheckIn());
    reading.reading = roll == 0 ? ReadingType::ThreeCard : data->GetSpecialty(character);
    rewards.push_back({reading, reading.id});
    for (const auto& other : day7->otherRewards) {
        rewards.push_back(hosted(other, kDay7RewardId));
    }
    return rewards;
}

void DailyTarotManager::GiveReward(const CheckInReward& granted) {
    const auto& reward = granted.reward;
    switch (reward.type) {
    case RewardType::Coin: mAppSave.AddCoins(reward.amount); break;
    case RewardType::Key: mAppSave.AddKeys(reward.amount, true); break;
    case RewardType::Trinket: mAppSave.AddTrinket(granted.grantId, reward.amount); break;
    case RewardType::Reading: mAppSave.AddReading(reward.character, reward.reading, reward.amount); break;
    default: break;
    }
    SaveServices::RequestSaveAppData(false);
}

CharacterText DailyTarotManager::GetCheckInText(TarotCharacters character, std::int32_t dayIndex) {
    const auto* host = data->GetCharacterData(character);
    if (!host) {
        return {};
    }
    if (dayIndex == LastDayIndex) {
        return host->checkInDay7_Pool.GetRandom();
    }
    return host->checkInDays1_6Pool.GetRandomPerDay(host->locName + "_Checkin_Days1-6_TP", TodayStamp(), mSessionSave);
}

// Tolerates missing content, unlike GetCheckInText, so it may be called before InitializeManager
// and then returns an empty text.
CharacterText DailyTarotManager::GetReadingMenuWelcomeText(TarotCharacters character) {
    const auto* host = data ? data->GetCharacterData(character) : nullptr;
    if (!host) {
        return {};
    }
    return host->readingWelcomePool.GetRandomPerDay(host->locName + "_Reading_Welcome_TP", TodayStamp(), mSessionSave);
}

// Call it only while IsTodayRedeemed is false, since it grants without testing day.redeemed. The
// check-in that ends the tutorial takes a fixed host and fixed lines, but shares the grant path
// below.
DailyTarotManager::CheckInOutcome DailyTarotManager::CheckIn() {
    CheckInOutcome outcome;
    if (!IsFTUE_All_Completed()) {
        SetFTUE_State(TarotFTUE::FTUE_State::Completed);
        outcome.isFTUE = true;
        DailyTarotEvent event(DailyTarotEvent::Events::FTUE_Completed, {}, 0);
        AnalyticsSystem::RecordEvent(event);
    }
    const std::int32_t last = GetLastCheckInDayIndex();
    const Day day = GetDay();
    outcome.dayToRedeem = day.index;
    outcome.host = outcome.isFTUE ? TarotCharacters::Kesh : GetCheckInCharacter(day.index);
    const auto* host = data->GetCharacterData(outcome.host);
    const std::string hostName = Runtime::EnumToString(outcome.host);

    if (outcome.isFTUE) {
        for (auto slot : {FTUE_Lines::CheckIn_Kesh_0, FTUE_Lines::CheckIn_Kesh_1}) {
            if (const auto* line = data->GetFTUEText(slot)) {
                outcome.lines.push_back(*line);
            }
        }
    } else {
        DailyTarotEvent daily(DailyTarotEvent::Events::CheckInDaily, hostName, day.index + 1);
        AnalyticsSystem::RecordEvent(daily);
        outcome.lines.push_back(GetCheckInText(outcome.host, day.index));
        // Skipped can also be set for a player with no marked day, so last is tested to keep the
        // missed-day line for those who broke a run.
        if (day.skipped && last != -1) {
            if (host) {
                outcome.lines.push_back(host->checkInMissedDayText);
            }
        } else if (day.index == LastDayIndex) {
            if (host) {
                outcome.lines.push_back(host->checkInDay7OutroText);
            }
            DailyTarotEvent seventh(DailyTarotEvent::Events::CheckIn7Days, hostName, MaxDays);
            AnalyticsSystem::RecordEvent(seventh);
        }
    }

    // Taken before the loop so that each reward event reports the balance from before the whole
    // check-in, even when several rewards add coins.
    const std::int32_t coinsBefore = mAppSave.Coins();
    outcome.rewards = GetCheckInReward(outcome.host, day.index, false);
    for (const auto& reward : outcome.rewards) {
        GiveReward(reward);
        GotRewardEvent event(reward.reward.id, RewardUtils::ToItemType(reward.reward.type), reward.reward.amount, 0,
                             CurrencyType::None, coinsBefore, AppView::Tarot);
        AnalyticsSystem::RecordEvent(event);
    }
    SetDayAsRedeemed();
    return outcome;
}

bool DailyTarotManager::IsFTUE_All_Completed() const {
    return mAppSave.TarotFTUE_State() == TarotFTUE::FTUE_State::Completed;
}

bool DailyTarotManager::IsFTUE_Reading_Completed() const {
    const auto state = mAppSave.TarotFTUE_State();
    return state == TarotFTUE::FTUE_State::Completed || state == TarotFTUE::FTUE_State::ReadingCompleted;
}

void DailyTarotManager::SetFTUE_State(TarotFTUE::FTUE_State state) { mAppSave.SetTarotFTUE_State(state); }

// Sends a reminder only when index 5, the sixth day, has been redeemed, so that it falls due at
// the start of the tarot day that offers day 7.
void DailyTarotManager::ScheduleNextDailyTarot() const {
    const Day day = GetDay();
    if (day.index != LastDayIndex - 1 || !day.redeemed) {
        return;
    }
    SaveServices::NotificationManager()->SendNotification(
        TimeTilNextCheckIn(), DailiesText::Common("dailytarot.notificationtitle"),
        DailiesText::Common("dailytarot.tickermsg"), DailiesText::Common("dailytarot.notificationmsg"));
}

// Maps by equal number, so values 1 to 6 must mean the same character in both enums; anything else
// becomes None.
TarotCharacters DailyTarotManager::CharacterToTarotCharacter(Characters character) {
    const auto value = static_cast<std::int32_t>(character);
    return value >= 1 && value <= 6 ? static_cast<TarotCharacters>(value) : TarotCharacters::None;
}

} // namespace Talvorin
