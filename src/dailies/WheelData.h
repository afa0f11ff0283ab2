#pragma once
// The authored wheels: eight buckets per wheel, one prize drawn from each when the wheel is
// made, with separate landing weights for free and paid spins.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "save/RewardItem.h"

namespace Talvorin {

struct WeightedRewardItem {
    std::int32_t freeWheelWeight = 0;
    std::int32_t paidWheelWeight = 0;
    std::int32_t bucketPickWeight = 0;
    RewardItem rewardItem;
    MIRELO_FIELDS(freeWheelWeight, paidWheelWeight, bucketPickWeight, rewardItem)

    std::string ToString() const;
};

struct RewardBucket {
    std::string name;
    std::vector<WeightedRewardItem> rewardBucket;
    MIRELO_FIELDS(name, rewardBucket)

    const WeightedRewardItem* GetRewardItem(const std::string& id) const;
};

struct WheelData {
    std::string name; // the wheel id the app record keeps
    bool mbFirstTimeUserWheel = false;
    std::int32_t mMinTrinketCount = -1;
    std::int32_t mMaxTrinketCount = -1;
    std::vector<RewardBucket> mBucketItems;
    MIRELO_FIELDS(name, mbFirstTimeUserWheel, mMinTrinketCount, mMaxTrinketCount, mBucketItems)

    bool TrinketInRange(std::int32_t trinketCount) const {
        return mMinTrinketCount < 0 || mMaxTrinketCount < 0 ||
               (mMinTrinketCount <= trinketCount && trinketCount <= mMaxTrinketCount);
    }
};

} // namespace Talvorin
