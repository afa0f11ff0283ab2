#pragma once
// What a watched video pays, as the board game's loot boxes provide it: the box a reward
// name selects, its rolled rewards, the grant and the claim text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/RewardItem.h"

namespace Talvorin {

struct VideoAdLootBox {
    std::string mName;
    std::int32_t mBudget = 0;
};

class IVideoAdLootBoxes {
public:
    virtual ~IVideoAdLootBoxes() = default;
    virtual std::optional<VideoAdLootBox> GetLootBox(const std::string& rewardName) = 0;
    virtual std::vector<RewardItem> Roll(const VideoAdLootBox& box) = 0;
    virtual void Grant(const std::vector<RewardItem>& rewards) = 0;
    virtual std::string Describe(const std::vector<RewardItem>& rewards) = 0;
};

// No loot-box tuning: no box, so nothing is granted.
class NullVideoAdLootBoxes final : public IVideoAdLootBoxes {
public:
    std::optional<VideoAdLootBox> GetLootBox(const std::string&) override { return std::nullopt; }
    std::vector<RewardItem> Roll(const VideoAdLootBox&) override { return {}; }
    void Grant(const std::vector<RewardItem>&) override {}
    std::string Describe(const std::vector<RewardItem>&) override { return {}; }
};

} // namespace Talvorin
