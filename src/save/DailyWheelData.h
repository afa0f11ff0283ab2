#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Fields.h"

namespace Talvorin {

// The current daily wheel: its id, the prizes of its roll and the slice it rests on.
struct DailyWheelData {
    std::string mWheelId;
    std::vector<std::string> mWheelPrizes;
    std::int32_t mSliceIndex = -1;
    MIRELO_FIELDS(mWheelId, mWheelPrizes, mSliceIndex)

    DailyWheelData() = default;
    DailyWheelData(const DailyWheelData& other);
    DailyWheelData& operator=(const DailyWheelData& other) = default;
    DailyWheelData(DailyWheelData&&) noexcept = default;
    DailyWheelData& operator=(DailyWheelData&&) noexcept = default;

    void Reset() { *this = DailyWheelData{}; }
    void SetDailyPrizes(std::vector<std::string> prizes) { mWheelPrizes = std::move(prizes); }
    bool Compare(const DailyWheelData& other) const;
    std::string CompareVerbose(const DailyWheelData& other) const;
    std::string ToString() const;
};

} // namespace Talvorin
