#pragma once
// The daily wheel: which wheel the player gets, its prizes (one per bucket), the landing slice
// of a spin, and the free spin once every 86400 s of the device's UTC clock. The next wheel is
// made and saved right after every spin, so the player always sees the wheel that the next
// spin uses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dailies/WheelData.h"
#include "runtime/TimeSpan.h"

namespace Talvorin {

class AppSaveFileManager;

class DailyFortuneManager {
public:
    static constexpr double dailyFortuneTimeRefreshDuration = 86400.0;
    static constexpr std::int32_t kNumWheelWedges = 8;
    static constexpr const char* kSpinPriceId = "dailyfortune_01";

    struct Wheel {
        const WheelData* wheel = nullptr;
        std::vector<WeightedRewardItem> prizes;
        std::int32_t startSlice = 0;
    };

    struct SpinOutcome {
        std::int32_t sliceIndex = 0;
        RewardItem prize;
        Wheel nextWheel;
    };

    explicit DailyFortuneManager(AppSaveFileManager& appSave);

    void InitializeManager(std::vector<WheelData> wheelList);
    const std::vector<WheelData>& Wheels() const { return wheels; }

    // The saved wheel, or a new saved one when none is saved or the saved one no longer fits
    // the content (unknown id, fewer prizes than buckets).
    Wheel LoadWheelData();
    // Makes, flags and saves the player's next wheel.
    Wheel GetNewWheel();
    Wheel GetNewWheel(bool firstTime, std::int32_t trinketCount);
    const WheelData* GetFirstTimeWheel() const;
    const WheelData* GetRandomWheel(std::int32_t trinketCount);
    const WheelData* GetWheelByFilename(const std::string& wheelId) const;
    std::vector<WeightedRewardItem> GetRewardList(const WheelData& wheel);
    std::vector<WeightedRewardItem> BuildRewardList(const WheelData& wheel, const std::vector<std::string>& ids) const;
    std::int32_t GetRandomWeightedBucketItem(const std::vector<WeightedRewardItem>& entries);
    std::int32_t GetRewardIndex(bool free, const std::vector<WeightedRewardItem>& prizes);
    void SaveWheelData(const std::string& wheelId, const std::vector<WeightedRewardItem>& prizes,
                       std::int32_t startSlice);

    // A spin of the current wheel: lands, grants the prize (forced upload), records
    // "got_reward" and saves the next wheel. The free one stamps now; none when it is not due.
    std::optional<SpinOutcome> SpinFree(const Wheel& current);
    // Refused (none) without a price or with too few coins; the free-spin time is kept.
    std::optional<SpinOutcome> SpinPaid(const Wheel& current, std::optional<std::int32_t> price);
    // A paid spin whose coins the spend flow already took.
    SpinOutcome SpinAfterSpend(const Wheel& current, std::int32_t price);

    Runtime::TimeSpan TimeTilNextFreeSession() const;
    bool IsFreeSpinAvailable() const { return TimeTilNextFreeSession().Ticks() <= 0; }
    // "hh:mm:ss" with the hours not wrapped at a day.
    static std::string CountdownText(Runtime::TimeSpan left);
    void ScheduleNextDailyFortune() const;

private:
    SpinOutcome Spin(const Wheel& current, bool free, std::int32_t cost, std::int32_t coinsBefore);
    static bool Fits(const WheelData& wheel, const std::vector<std::string>& ids);

    AppSaveFileManager& mAppSave;
    std::vector<WheelData> wheels;
};

} // namespace Talvorin
