/*
 * Picks a wheel, draws one prize per bucket, saves the result and later resolves spins against it.
 * GetNewWheel draws and stores a wheel, and LoadWheelData rebuilds it from the saved ids. SpinFree
 * and SpinPaid check their conditions and then meet in Spin, which lands, grants, records and
 * makes the next wheel. Random choices come from the dailies' wheel stream, so the order of draws
 * decides what a given seed yields.
 */
#include "dailies/DailyFortuneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "dailies/DailiesRandom.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesText.h"
#include "dailies/RewardUtils.h"
#include "dailies/TrinketListData.h"
#include "dailies/TrinketUIState.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

namespace {

Engine::RandomGenerator& Random() { return DailiesRandom::Instance().Wheel(); }

// Draws r in 1..sum and walks the entries, skipping weight 0; -1 when every weight is 0.
template <class Weight>
std::int32_t PickByWeight(const std::vector<WeightedRewardItem>& entries, Weight weightOf) {
    std::int64_t sum = 0;
    for (const auto& e : entries) {
        // Negative weights count as 0 here and are skipped in the walk below, so both loops agree
        // on the total; the 64-bit sum keeps large weights from overflowing.
        sum += std::max(weightOf(e), 0);
    }
    if (sum <= 0) {
        return -1;
    }
    std::int64_t r = 1 + static_cast<std::int64_t>(Random().NextUInt() % static_cast<std::uint64_t>(sum));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int32_t w = weightOf(entries[i]);
        if (w <= 0) {
            continue;
        }
        // With weights 3, 0, 5 the sum is 8. A draw of 4 passes the first entry (3 < 4), leaves 1,
        // skips the zero and lands on index 2. Draws 1 to 3 give index 0, so the chances are 3/8
        // and 5/8.
        if (w >= r) {
            return static_cast<std::int32_t>(i);
        }
        r -= w;
    }
    return -1;
}

bool Chosen(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

DailyFortuneManager::DailyFortuneManager(AppSaveFileManager& appSave) : mAppSave(appSave) {}

void DailyFortuneManager::InitializeManager(std::vector<WheelData> wheelList) {
    // Wheel values handed out earlier point into this vector, so replacing it leaves their wheel
    // pointers dangling; load the content before any wheel is made.
    wheels = std::move(wheelList);
    if (wheels.empty()) {
        Logger::LogWarning("Warning: No wheels found! Tuning data is missing!");
    }
}

const WheelData* DailyFortuneManager::GetFirstTimeWheel() const {
    for (const auto& w : wheels) {
        if (w.mbFirstTimeUserWheel) {
            return &w;
        }
    }
    return nullptr;
}

const WheelData* DailyFortuneManager::GetWheelByFilename(const std::string& wheelId) const {
    for (const auto& w : wheels) {
        if (w.name == wheelId) {
            return &w;
        }
    }
    return nullptr;
}

const WheelData* DailyFortuneManager::GetRandomWheel(std::int32_t trinketCount) {
    std::vector<const WheelData*> candidates;
    for (const auto& w : wheels) {
        if (!w.mbFirstTimeUserWheel && w.TrinketInRange(trinketCount)) {
            candidates.push_back(&w);
        }
    }
    // When no regular wheel covers the trinket count, the first-time wheel stands in; null comes
    // back only if that is missing too.
    if (candidates.empty()) {
        Logger::LogError("GetRandomWheel() - All wheels have been filtered out!");
        const WheelData* first = GetFirstTimeWheel();
        if (!first) {
            return nullptr;
        }
        candidates.push_back(first);
    }
    // Relies on Range excluding its upper bound: three candidates give 0, 1 or 2.
    return candidates[static_cast<std::size_t>(Random().Range(0, static_cast<int>(candidates.size())))];
}

std::int32_t DailyFortuneManager::GetRandomWeightedBucketItem(const std::vector<WeightedRewardItem>& entries) {
    const std::int32_t index = PickByWeight(entries, [](const WeightedRewardItem& e) { return e.bucketPickWeight; });
    if (index < 0) {
        Logger::LogWarning("Warning: GetRandomWeightedBucketItem finished without finding a bucket item!");
        // Index 0 is also the answer for an empty list, so a caller must pass at least one entry
        // or check the index, as Spin does.
        return 0;
    }
    return index;
}

std::int32_t DailyFortuneManager::GetRewardIndex(bool free, const std::vector<WeightedRewardItem>& prizes) {
    const std::int32_t index = PickByWeight(
        prizes, [free](const WeightedRewardItem& e) { return free ? e.freeWheelWeight : e.paidWheelWeight; });
    if (index < 0) {
        Logger::LogWarning("Warning: GetRewardIndex finished without finding a reward!");
        return 0;
    }
    return index;
}

std::vector<WeightedRewardItem> DailyFortuneManager::GetRewardList(const WheelData& wheel) {
    std::vector<WeightedRewardItem> prizes;
    std::vector<std::string> chosen;
    prizes.reserve(wheel.mBucketItems.size());
    for (const auto& bucket : wheel.mBucketItems) {
        std::vector<WeightedRewardItem> entries;
        // Inactive items are dropped before the draw, so their weights do not affect the chances
        // of the rest.
        for (const auto& e : bucket.rewardBucket) {
            if (e.rewardItem.active) {
                entries.push_back(e);
            }
        }
        if (entries.empty()) {
            Logger::LogError("Warning: No items are in bucket named " + bucket.name);
            // Ends the list early and keeps the prizes drawn so far. Saved like that, the list is
            // shorter than the bucket count and Fits turns it down on the next load.
            break;
        }
        auto picked = static_cast<std::size_t>(GetRandomWeightedBucketItem(entries));
        WeightedRewardItem entry = entries[picked];
        // Redraws until the prize is not yet on the wheel. Each pass removes the rejected entry,
        // so the loop must end.
        while (Chosen(chosen, entry.rewardItem.id)) {
            WeightedRewardItem removed = entries[picked];
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(picked));
            if (entries.size() < 2) {
                Logger::LogWarning("GetRewardList()-Adding duplicate item to pool: " + removed.rewardItem.id);
                // The last remaining entry is taken without another check. If A is already chosen,
                // a bucket of A and B falls back to B once A is drawn, while a bucket holding only
                // A puts A on the wheel twice.
                entry = entries.empty() ? removed : entries.front();
                break;
            }
            picked = static_cast<std::size_t>(GetRandomWeightedBucketItem(entries));
            entry = entries[picked];
        }
        chosen.push_back(entry.rewardItem.id);
        prizes.push_back(std::move(entry));
    }
    return prizes;
}

std::vector<WeightedRewardItem> DailyFortuneManager::BuildRewardList(const WheelData& wheel,
                                                                     const std::vector<std::string>& ids) const {
    std::vector<WeightedRewardItem> prizes;
    for (std::size_t i = 0; i < wheel.mBucketItems.size() && i < ids.size(); ++i) {
        const auto& bucket = wheel.mBucketItems[i];
        if (const auto* entry = bucket.GetRewardItem(ids[i])) {
            prizes.push_back(*entry);
        } else if (!bucket.rewardBucket.empty()) {
            Logger::LogError(
                Runtime::Format("Missing reward for wheel:{0} Missing item name is:{1}", wheel.name, ids[i]));
            // Using the bucket's last entry instead of skipping keeps later prizes on their own
            // slices; a gap at slice 3 would move slice 4's prize down to 3.
            prizes.push_back(bucket.rewardBucket.back());
        }
    }
    return prizes;
}

bool DailyFortuneManager::Fits(const WheelData& wheel, const std::vector<std::string>& ids) {
    // Surplus ids are accepted because BuildRewardList stops at the last bucket: for 8 buckets, 9
    // ids fit and 7 do not. A wheel without buckets never fits.
    return ids.size() >= wheel.mBucketItems.size() && !wheel.mBucketItems.empty();
}

DailyFortuneManager::Wheel DailyFortuneManager::GetNewWheel(bool firstTime, std::int32_t trinketCount) {
    // This overload only draws and leaves the save alone; the one without arguments stores the
    // result and clears the first-time flag.
    Wheel made;
    if (firstTime) {
        made.wheel = GetFirstTimeWheel();
        if (!made.wheel) {
            Logger::LogWarning("NewWheelData: No first time wheel found!");
            made.wheel = GetRandomWheel(trinketCount);
        }
    } else {
        made.wheel = GetRandomWheel(trinketCount);
    }
    if (made.wheel) {
        made.prizes = GetRewardList(*made.wheel);
    }
    made.startSlice = Random().Range(0, kNumWheelWedges);
    return made;
}

DailyFortuneManager::Wheel DailyFortuneManager::GetNewWheel() {
    const bool firstTime = mAppSave.WheelFirstTime();
    Wheel made = GetNewWheel(firstTime, mAppSave.GetTrinketsUnlocked());
    if (firstTime) {
        mAppSave.SetWheelFirstTime(false);
    }
    // With no wheel found the id is saved empty, which LoadWheelData treats as nothing saved, so
    // the next load tries again.
    SaveWheelData(made.wheel ? made.wheel->name : std::string(), made.prizes, made.startSlice);
    return made;
}

DailyFortuneManager::Wheel DailyFortuneManager::LoadWheelData() {
    const auto& saved = mAppSave.DailyWheel();
    if (!saved || saved->mWheelId.empty()) {
        return GetNewWheel();
    }
    const WheelData* wheel = GetWheelByFilename(saved->mWheelId);
    if (!wheel || !Fits(*wheel, saved->mWheelPrizes)) {
        Logger::LogError("LoadWheelData() - the saved wheel " + saved->mWheelId +
                         " does not fit the content; making a new one");
        return GetNewWheel();
    }
    Wheel loaded;
    loaded.wheel = wheel;
    // Only ids are saved, so weights and amounts come from the current content.
    loaded.prizes = BuildRewardList(*wheel, saved->mWheelPrizes);
    loaded.startSlice = saved->mSliceIndex;
    return loaded;
}

void DailyFortuneManager::SaveWheelData(const std::string& wheelId, const std::vector<WeightedRewardItem>& prizes,
                                        std::int32_t startSlice) {
    std::vector<std::string> ids;
    ids.reserve(prizes.size());
    for (const auto& p : prizes) {
        ids.push_back(p.rewardItem.id);
    }
    mAppSave.SetDailyWheelName(wheelId);
    mAppSave.SetDailyWheelPrizes(std::move(ids));
    mAppSave.SetDailyWheelRandomSliceIndex(startSlice);
    // Requested after all three setters, so the id, prizes and slice that get written belong to
    // the same wheel.
    SaveServices::RequestSaveAppData(false);
}

DailyFortuneManager::SpinOutcome DailyFortuneManager::Spin(const Wheel& current, bool free, std::int32_t cost,
                                                           std::int32_t coinsBefore) {
    SpinOutcome outcome;
    outcome.sliceIndex = GetRewardIndex(free, current.prizes);
    // The index is 0 even for an empty prize list; the check then leaves the default prize in the
    // outcome.
    if (static_cast<std::size_t>(outcome.sliceIndex) < current.prizes.size()) {
        outcome.prize = current.prizes[static_cast<std::size_t>(outcome.sliceIndex)].rewardItem;
    }
    if (const auto* data = DailiesServices::Get().specialSceneData;
        data && outcome.prize.rewardType == RewardType::Trinket) {
        // Runs before the grant, so it is handed the save as it stood without this prize.
        TrinketUIState::SetupTrinketUIState(outcome.prize, mAppSave, *data);
    }
    mAppSave.GiveRewardItem(outcome.prize);
    GotRewardEvent event(outcome.prize.id, RewardUtils::ToItemType(outcome.prize.rewardType), outcome.prize.amount,
                         cost, CurrencyType::Coins, coinsBefore, AppView::Wheel);
    AnalyticsSystem::RecordEvent(event);
    // Comes after the grant because the trinket count that filters the next wheel is read from the
    // save. The outcome's sliceIndex still refers to the wheel just spun, not to this one.
    outcome.nextWheel = GetNewWheel();
    return outcome;
}

std::optional<DailyFortuneManager::SpinOutcome> DailyFortuneManager::SpinFree(const Wheel& current) {
    if (!IsFreeSpinAvailable()) {
        return std::nullopt;
    }
    // Stamped before Spin so that the save request made inside it already covers the new time, and
    // a second call is refused.
    mAppSave.SetFortuneRedeemed();
    return Spin(current, true, 0, mAppSave.Coins());
}

std::optional<DailyFortuneManager::SpinOutcome> DailyFortuneManager::SpinPaid(const Wheel& current,
                                                                              std::optional<std::int32_t> price) {
    if (!price) {
        Logger::LogError(std::string("SpinPaid() - no price for ") + kSpinPriceId + "; the spin is refused");
        return std::nullopt;
    }
    const std::int32_t before = mAppSave.Coins();
    // A price equal to the balance is allowed: 100 coins pay for 100 and leave 0. A negative price
    // is refused, since subtracting it would add coins.
    if (*price < 0 || before < *price) {
        return std::nullopt;
    }
    mAppSave.SaveData().mCoins = before - *price;
    mAppSave.OnChanged();
    return SpinAfterSpend(current, *price);
}

DailyFortuneManager::SpinOutcome DailyFortuneManager::SpinAfterSpend(const Wheel& current, std::int32_t price) {
    // The coins are already gone, so adding the price back gives the balance before the purchase
    // for the event: 500 coins less 100 leaves 400, and 400 + 100 is 500. Call it before anything
    // else changes the balance.
    return Spin(current, false, price, mAppSave.Coins() + price);
}

Runtime::TimeSpan DailyFortuneManager::TimeTilNextFreeSession() const {
    const double elapsed = mAppSave.GetDailyFortuneTimePassed();
    // Rounding to whole milliseconds makes a spin due when less than half of one is left. After
    // 3600 s this gives 82,800,000 ms, or 23 hours; past the due time the result is negative.
    const double leftMs = std::round((dailyFortuneTimeRefreshDuration - elapsed) * 1000.0);
    return Runtime::TimeSpan::FromTicks(static_cast<std::int64_t>(leftMs) * Runtime::TimeSpan::TicksPerMillisecond);
}

std::string DailyFortuneManager::CountdownText(Runtime::TimeSpan left) {
    // Part seconds are cut off and overdue times show as zero: 59.9 s reads 00:00:59, and 90,061 s
    // reads 25:01:01.
    const std::int64_t seconds = std::max<std::int64_t>(left.Ticks() / Runtime::TimeSpan::TicksPerSecond, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyFortuneManager::ScheduleNextDailyFortune() const {
    // A spin that is already due needs no reminder; otherwise the notification's delay is the time
    // left until the next one.
    if (IsFreeSpinAvailable()) {
        return;
    }
    SaveServices::NotificationManager()->SendNotification(
        TimeTilNextFreeSession(), DailiesText::Common("dailyfortune.notificationtitle"),
        DailiesText::Common("dailyfortune.tickermsg"), DailiesText::Common("dailyfortune.notificationmsg"));
}

} // namespace Talvorin
