/*
 * Copies, compares and prints the state of a daily wheel. Compare gives a plain yes or no, while
 * CompareVerbose tests the same three members and writes a line for each difference it finds. Both
 * look prizes up through Holds, so the order of the prizes does not count.
 */
#include "save/DailyWheelData.h"

#include <algorithm>

#include "runtime/Format.h"

namespace Talvorin {

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// Empty prize ids are left out of the copy: {"a", "", "b"} arrives as {"a", "b"}. The defaulted
// assignment and moves in the header take the list as it is.
DailyWheelData::DailyWheelData(const DailyWheelData& other) : mWheelId(other.mWheelId), mSliceIndex(other.mSliceIndex) {
    for (const auto& prize : other.mWheelPrizes) {
        if (!prize.empty()) {
            mWheelPrizes.push_back(prize);
        }
    }
}

bool DailyWheelData::Compare(const DailyWheelData& other) const {
    if (mWheelId != other.mWheelId || mSliceIndex != other.mSliceIndex ||
        mWheelPrizes.size() != other.mWheelPrizes.size()) {
        return false;
    }
    // With equal sizes already checked, membership is enough here: {"a", "b"} matches {"b", "a"}.
    return std::all_of(mWheelPrizes.begin(), mWheelPrizes.end(),
                       [&](const std::string& prize) { return Holds(other.mWheelPrizes, prize); });
}

std::string DailyWheelData::CompareVerbose(const DailyWheelData& other) const {
    std::string text;
    if (mWheelId != other.mWheelId) {
        text += Runtime::Format("[mWheelId] Mine:{0} Other:{1}\n", mWheelId, other.mWheelId);
    }
    if (mSliceIndex != other.mSliceIndex) {
        text += Runtime::Format("[mSliceIndex] Mine:{0} Other:{1}\n", mSliceIndex, other.mSliceIndex);
    }
    if (mWheelPrizes.size() != other.mWheelPrizes.size()) {
        text += Runtime::Format("[mWheelPrizes.Count] Mine:{0} Other:{1}\n", mWheelPrizes.size(),
                                other.mWheelPrizes.size());
    }
    // Walks this object's prizes only, so a line names a prize held here that the other wheel
    // lacks.
    for (const auto& prize : mWheelPrizes) {
        if (!Holds(other.mWheelPrizes, prize)) {
            text += Runtime::Format("[prize] Mine:{0} Other:{1}\n", prize, "NONE");
        }
    }
    return text;
}

std::string DailyWheelData::ToString() const {
    std::string text = "WheelID: " + mWheelId + " SliceIndex: " + std::to_string(mSliceIndex) + "\n\tWheel prizes:\n";
    for (const auto& prize : mWheelPrizes) {
        text += "\t\t" + prize + "\n";
    }
    return text + "\tWheel prizes End\n\n";
}

} // namespace Talvorin
