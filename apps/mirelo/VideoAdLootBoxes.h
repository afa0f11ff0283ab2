#pragma once
// A watched video pays a loot box of the board game's tuning from title data; without that
// tuning there is no box and no grant.

#include <memory>

#include "liveops/ads/IVideoAdLootBoxes.h"

namespace Talvorin {

class SaveLayerManagers;

class VideoAdLootBoxes final : public IVideoAdLootBoxes {
public:
    explicit VideoAdLootBoxes(std::shared_ptr<SaveLayerManagers> managers) : mManagers(std::move(managers)) {}

    std::optional<VideoAdLootBox> GetLootBox(const std::string& rewardName) override;
    std::vector<RewardItem> Roll(const VideoAdLootBox& box) override;
    void Grant(const std::vector<RewardItem>& rewards) override;
    std::string Describe(const std::vector<RewardItem>& rewards) override;

private:
    std::shared_ptr<SaveLayerManagers> mManagers;
};

} // namespace Talvorin
