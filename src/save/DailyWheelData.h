#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Fields.h"

namespace Talvorin {

// The current daily wheel: its id, the prizes of its roll and the slice chosen.
struct DailyWheelData {
    std::string mWheelId;
    std::vector<std::string> mWheelPrizes;
    std::int32_t mSliceIndex = -1;
    MIRELO_FIELDS(mWheelId, mWheelPrizes, mSliceIndex)

    void SetDailyPrizes(std::vector<std::string> prizes) { mWheelPrizes = std::move(prizes); }

    bool Compare(const DailyWheelData& other) const {
        if (mWheelId != other.mWheelId || mSliceIndex != other.mSliceIndex ||
            mWheelPrizes.size() != other.mWheelPrizes.size()) {
            return false;
        }
        for (const auto& prize : mWheelPrizes) {
            bool found = false;
            for (const auto& theirs : other.mWheelPrizes) {
                if (theirs == prize) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                return false;
            }
        }
        return true;
    }
    std::string ToString() const {
        std::string text = "\tWheel Id: " + mWheelId + " Slice: " + std::to_string(mSliceIndex) + "\n";
        for (const auto& prize : mWheelPrizes) {
            text += "\t\t" + prize + "\n";
        }
        return text;
    }
};

} // namespace Talvorin
