/*
 * Formats a weighted reward for display as text and finds a bucket's entry by its item id.
 */
#include "dailies/WheelData.h"

#include "runtime/Format.h"

namespace Talvorin {

std::string WeightedRewardItem::ToString() const {
    return Runtime::Format("Item:{0} PickWeight:{1} FreeWeight:{2} PaidWeight:{3}", rewardItem.id, bucketPickWeight,
                           freeWheelWeight, paidWheelWeight);
}

// The first match wins; the pointer refers into the bucket, so it mustn't outlive it.
const WeightedRewardItem* RewardBucket::GetRewardItem(const std::string& id) const {
    for (const auto& entry : rewardBucket) {
        if (entry.rewardItem.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace Talvorin
